<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A deliberately incomplete and partly faulty catalogue for the fallback tests. -->
<TS version="2.1" language="xx" sourcelanguage="en">
<context>
    <name>dimen</name>
    <message>
        <source>ids_dimen_title</source>
        <translation>Xx Title</translation>
    </message>
    <message>
        <source>ids_halvaro_zoom</source>
        <translation>Zoom %s</translation>
    </message>
    <message>
        <source>ids_dimen_openfail</source>
        <translation>XX cannot open %s</translation>
    </message>
</context>
<context>
    <name>IDD_DIMEN_DLG</name>
    <message>
        <source>Tangent</source>
        <translation>Xx Tangent</translation>
    </message>
</context>
<context>
    <name>menu</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Xx File</translation>
    </message>
</context>
</TS>
