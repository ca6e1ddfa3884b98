<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>dimen</name>
    <message>
        <source>IDD_DIMEN_DLG</source>
        <extracomment>Title of the Tangent Setting dialog</extracomment>
        <translation>Tangenteneinstellung</translation>
    </message>
    <message>
        <source>IDD_DIMEN_PARADLG</source>
        <extracomment>Title of the Parameter dialog</extracomment>
        <translation>Parametereinstellung</translation>
    </message>
    <message>
        <source>IDD_DIMEN_PRN</source>
        <extracomment>Title of the Print Setting dialog</extracomment>
        <translation>Druckeinstellung</translation>
    </message>
    <message>
        <source>IDD_SAVEDLG</source>
        <extracomment>Title of the dialog that saves an image file</extracomment>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>ids_dimen_title</source>
        <extracomment>Title of the measurement window</extracomment>
        <translation>Bemaßung</translation>
    </message>
    <message>
        <source>ids_toolbar_save</source>
        <extracomment>Tooltip: Save button (saves the measurement, as Save Measurement does)</extracomment>
        <translation>Messung speichern</translation>
    </message>
    <message>
        <source>ids_toolbar_send</source>
        <extracomment>Tooltip: sends the image back to the viewer</extracomment>
        <translation>Bild an den Betrachter senden</translation>
    </message>
    <message>
        <source>ids_toolbar_track</source>
        <extracomment>Tooltip: hand tool, drags the image</extracomment>
        <translation>Bild verschieben</translation>
    </message>
    <message>
        <source>ids_toolbar_zoom</source>
        <extracomment>Tooltip: zoom tool (left click zooms in, right click zooms out)</extracomment>
        <translation>Vergrößern und verkleinern</translation>
    </message>
    <message>
        <source>ids_count_toolbar_count</source>
        <extracomment>Tooltip: count tool: selects the object under a click, shows the gray value under the mouse</extracomment>
        <translation>Objekte auswählen (ein Klick zeigt die Werte eines Objekts und seine Zeile in den Ergebnissen) und Grauwerte ablesen</translation>
    </message>
    <message>
        <source>ids_count_toolbar_parameter</source>
        <extracomment>Tooltip: Center Distance Dimension command</extracomment>
        <translation>Mittelpunktabstand bemaßen</translation>
    </message>
    <message>
        <source>ids_count_toolbar_show</source>
        <extracomment>Tooltip: Tangent Dimension command</extracomment>
        <translation>Tangenten bemaßen</translation>
    </message>
    <message>
        <source>ids_dimen_gray</source>
        <extracomment>Status bar. %d = x, %d = y, %d = gray value, in this order</extracomment>
        <translation>X: %d  Y: %d  Grau: %d</translation>
    </message>
    <message>
        <source>ids_dimen_gray_sample</source>
        <extracomment>Status bar, for an image mapped from 16-bit samples. %d = x, %d = y, %d = gray value shown, %d = the pixel's own sample value, in this order</extracomment>
        <translation>X: %d  Y: %d  Grau: %d  Wert: %d</translation>
    </message>
    <message>
        <source>ids_dimen_title_page</source>
        <extracomment>Window title, after the name. %d = the page shown, %d = the pages of the file, in this order</extracomment>
        <translation>Seite %d von %d</translation>
    </message>
    <message>
        <source>ids_dimen_title_mapped</source>
        <extracomment>Window title, after the name. %d = bits of the samples, %d = the sample shown as 0, %d = the sample shown as 255, in this order</extracomment>
        <translation>%d-Bit-Werte %d bis %d als 0 bis 255 gezeigt</translation>
    </message>
    <message>
        <source>ids_dimen_objects</source>
        <extracomment>Status bar after a segmentation. %d = the number of objects found (not 1)</extracomment>
        <translation>%d Objekte</translation>
    </message>
    <message>
        <source>ids_dimen_oneobject</source>
        <extracomment>Status bar after a segmentation that found one object</extracomment>
        <translation>1 Objekt</translation>
    </message>
    <message>
        <source>ids_dimen_objects_leftout</source>
        <extracomment>Status bar after a segmentation whose limits left objects out. %d = the number of objects found (not 1), %s = the objects left out (ids_dimen_leftout_* joined by commas)</extracomment>
        <translation>%d Objekte (%s)</translation>
    </message>
    <message>
        <source>ids_dimen_oneobject_leftout</source>
        <extracomment>Status bar after a segmentation that found one object and whose limits left objects out. %s = the objects left out</extracomment>
        <translation>1 Objekt (%s)</translation>
    </message>
    <message>
        <source>ids_dimen_leftout_area_max</source>
        <extracomment>Objects left out by the Area Maximum of the Parameter dialog. %d = how many</extracomment>
        <translation>%d größer als die maximale Fläche</translation>
    </message>
    <message>
        <source>ids_dimen_leftout_area_min</source>
        <extracomment>Objects left out by the Area Minimum of the Parameter dialog. %d = how many</extracomment>
        <translation>%d kleiner als die minimale Fläche</translation>
    </message>
    <message>
        <source>ids_dimen_leftout_perimeter_max</source>
        <extracomment>Objects left out by the Perimeter Maximum of the Parameter dialog. %d = how many</extracomment>
        <translation>%d mit einem Umfang über dem Maximum</translation>
    </message>
    <message>
        <source>ids_dimen_leftout_perimeter_min</source>
        <extracomment>Objects left out by the Perimeter Minimum of the Parameter dialog. %d = how many</extracomment>
        <translation>%d mit einem Umfang unter dem Minimum</translation>
    </message>
    <message>
        <source>ids_dimen_nolimit</source>
        <extracomment>Shown in an empty Area Maximum or Perimeter Maximum field of the Parameter dialog</extracomment>
        <translation>keine Grenze</translation>
    </message>
    <message>
        <source>ids_dimen_nolimit_tip</source>
        <extracomment>Tooltip of the Area Maximum and Perimeter Maximum fields of the Parameter dialog</extracomment>
        <translation>Leer lassen für keine Grenze</translation>
    </message>
    <message>
        <source>ids_dimen_object</source>
        <extracomment>Status bar, a press on an object. %d = its number, %d = area, %d = perimeter in pixels, %d, %d = centre x and y</extracomment>
        <translation>Objekt %d: Fläche %d px², Umfang %d px, Mittelpunkt (%d, %d)</translation>
    </message>
    <message>
        <source>ids_dimen_object_um</source>
        <extracomment>Status bar, a press on an object of a calibrated image. %d = its number, %.2f = area in square micrometres, %.2f = perimeter in micrometres, %d, %d = centre x and y in pixels</extracomment>
        <translation>Objekt %d: Fläche %.2f µm², Umfang %.2f µm, Mittelpunkt (%d, %d)</translation>
    </message>
    <message>
        <source>ids_dimen_noobject</source>
        <extracomment>Status bar, a press beside every object</extracomment>
        <translation>Kein Objekt an dieser Stelle</translation>
    </message>
    <message>
        <source>ids_halvaro_bpp</source>
        <extracomment>Status bar. %d = bits per pixel, %d = horizontal and %d = vertical pixels per metre</extracomment>
        <translation>%d Bit  %d × %d Px/m</translation>
    </message>
    <message>
        <source>ids_halvaro_zoom</source>
        <extracomment>Status bar. %d = zoom in percent; %% prints a percent sign</extracomment>
        <translation>Zoom %d %%</translation>
    </message>
    <message>
        <source>ids_dimen_onlyoutsize</source>
        <extracomment>Tangent Setting choice</extracomment>
        <translation>Nur äußere Tangenten</translation>
    </message>
    <message>
        <source>ids_dimen_onlyinside</source>
        <extracomment>Tangent Setting choice</extracomment>
        <translation>Nur innere Tangenten</translation>
    </message>
    <message>
        <source>ids_dimen_showall</source>
        <extracomment>Tangent Setting choice</extracomment>
        <translation>Alle Tangenten</translation>
    </message>
    <message>
        <source>ids_halvaro_savefilefail1</source>
        <extracomment>Warning. %s = file path, then %s = the reason given by the image codec</extracomment>
        <translation>Das Bild konnte nicht als „%s“ gespeichert werden:
%s</translation>
    </message>
    <message>
        <source>ids_halvaro_savefilefail2</source>
        <extracomment>Warning. %s = file path</extracomment>
        <translation>Das Bild konnte nicht als „%s“ gespeichert werden.</translation>
    </message>
    <message>
        <source>ids_dimen_prntime</source>
        <extracomment>Footer line of the printed page: a strftime format (%Y year, %m month, %d day, %H hour, %M minute)</extracomment>
        <translation>Gedruckt: %d.%m.%Y %H:%M</translation>
    </message>
    <message>
        <source>ids_dimen_measurementsave</source>
        <extracomment>Question before opening a measurement file while the measurements are not saved: Yes saves them (the Save Measurement dialog), then opens a file; No and Cancel do nothing</extracomment>
        <translation>Die aktuellen Messungen sind nicht gespeichert.
Ja speichert sie zuerst und öffnet dann eine Messdatei; Nein und Abbrechen behalten sie und öffnen nichts.</translation>
    </message>
    <message>
        <source>ids_dimen_closesave</source>
        <extracomment>Question when the user closes the window while the measurements are not saved; its buttons are Save, Discard and Cancel</extracomment>
        <translation>Die Messungen wurden seit dem letzten Speichern geändert.
Vor dem Schließen des Fensters speichern?</translation>
    </message>
    <message>
        <source>ids_dimen_button_save</source>
        <extracomment>Button of the question before closing: saves the measurements (the Save Measurement dialog), then closes</extracomment>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>ids_dimen_button_discard</source>
        <extracomment>Button of the question before closing: closes without saving</extracomment>
        <translation>&amp;Verwerfen</translation>
    </message>
    <message>
        <source>ids_dimen_button_cancel</source>
        <extracomment>Button of the question before closing: keeps the window open</extracomment>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>ids_dimen_savefail</source>
        <extracomment>Error: writing a measurement or print configuration file stopped part way</extracomment>
        <translation>Die Datei konnte nicht vollständig geschrieben werden.</translation>
    </message>
    <message>
        <source>ids_dimen_openfail</source>
        <extracomment>Error. %s = file path (the file could not be opened for reading or created for writing)</extracomment>
        <translation>Die Datei „%s“ konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>ids_dimen_outofmemory</source>
        <extracomment>Error: a segmentation ran out of memory; nothing was changed</extracomment>
        <translation>Für die Objekte dieses Bildes reicht der Speicher nicht aus. Die bisher gezeigte Messung bleibt unverändert.</translation>
    </message>
    <message>
        <source>ids_dimen_badformat</source>
        <extracomment>Error: a measurement or print configuration file is damaged</extracomment>
        <translation>Die Datei ist beschädigt oder hat nicht das erwartete Format.</translation>
    </message>
    <message>
        <source>ids_dimen_pngfail</source>
        <extracomment>Error: the picture of the HTML export could not be saved</extracomment>
        <translation>Das Bild für die HTML-Seite konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>ids_halvaro_prndlg_context</source>
        <extracomment>Error: the printer could not be opened to list its fonts</extracomment>
        <translation>Der Drucker konnte nicht geöffnet werden, um seine Schriften aufzulisten.</translation>
    </message>
    <message>
        <source>ids_halvaro_prndlg_default</source>
        <extracomment>Message: no printer is available</extracomment>
        <translation>Es ist kein Drucker eingerichtet. Wählen Sie zuerst einen unter Datei &gt; Druckereinrichtung.</translation>
    </message>
    <message>
        <source>ids_halvaro_savedlg_replace</source>
        <extracomment>Question. %s = file path</extracomment>
        <translation>„%s“ existiert bereits.
Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <source>ids_dimen_commandfail</source>
        <extracomment>Error: the print preview could not be started</extracomment>
        <translation>Die Druckvorschau konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>ids_dimen_ready</source>
        <extracomment>Status bar when idle</extracomment>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>ids_dimen_language</source>
        <extracomment>Language code of this catalogue; chooses Qt's own translations of its standard dialogs (do not translate: use the code)</extracomment>
        <translation>de</translation>
    </message>
    <message>
        <source>ids_dimen_preview_print</source>
        <extracomment>Print preview button: print the page</extracomment>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>ids_dimen_preview_close</source>
        <extracomment>Print preview button: back to the image</extracomment>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>ids_dimen_preview_zoomin</source>
        <extracomment>Print preview button: enlarge the page on screen</extracomment>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>ids_dimen_preview_zoomout</source>
        <extracomment>Print preview button: reduce the page on screen</extracomment>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>ids_dimen_preview_fitpage</source>
        <extracomment>Print preview button: show the whole page</extracomment>
        <translation>Ganze Seite</translation>
    </message>
    <message>
        <source>ids_dimen_entryinteger</source>
        <extracomment>Prompt when a number field holds something else</extracomment>
        <translation>Bitte geben Sie eine ganze Zahl ein.</translation>
    </message>
    <message>
        <source>ids_dimen_copyfail</source>
        <extracomment>Error. %s = path of the HTML page, then %s = the reason</extracomment>
        <translation>Die HTML-Vorlage konnte nicht nach „%s“ kopiert werden:
%s</translation>
    </message>
    <message>
        <source>ids_dimen_writefail</source>
        <extracomment>Error, one line. %s = file path, then %s = the reason (the system's text, such as &quot;Permission denied&quot;)</extracomment>
        <translation>Die Datei „%s“ konnte nicht geschrieben werden: %s</translation>
    </message>
    <message>
        <source>ids_dimen_notregular</source>
        <extracomment>Reason of a failed write: the path names a pipe, a device or the like, which is never replaced</extracomment>
        <translation>keine reguläre Datei</translation>
    </message>
    <message>
        <source>ids_dimen_foreignlink</source>
        <extracomment>Reason of a failed write: the path is a symbolic link that another user made in a folder everyone may write (such as /tmp); it is not followed, as the system would not follow it either</extracomment>
        <translation>eine symbolische Verknüpfung eines anderen Benutzers in einem gemeinsamen Ordner (ihr wird nicht gefolgt)</translation>
    </message>
    <message>
        <source>ids_dimen_savemeasurement</source>
        <extracomment>Title of the file dialog that saves a measurement file</extracomment>
        <translation>Messung speichern</translation>
    </message>
    <message>
        <source>ids_dimen_openmeasurement</source>
        <extracomment>Title of the file dialog that opens a measurement file</extracomment>
        <translation>Messung öffnen</translation>
    </message>
    <message>
        <source>ids_dimen_exporthtml</source>
        <extracomment>Title of the file dialog of the HTML export</extracomment>
        <translation>HTML-Seite exportieren</translation>
    </message>
    <message>
        <source>ids_dimen_exportpcf</source>
        <extracomment>Title of the file dialog that exports the print settings</extracomment>
        <translation>Druckeinstellungen exportieren</translation>
    </message>
    <message>
        <source>ids_dimen_importpcf</source>
        <extracomment>Title of the file dialog that imports print settings</extracomment>
        <translation>Druckeinstellungen importieren</translation>
    </message>
    <message>
        <source>ids_dimen_savepdf</source>
        <extracomment>Title of the file dialog that names the PDF file of a printout</extracomment>
        <translation>In PDF-Datei drucken</translation>
    </message>
    <message>
        <source>ids_dimen_filter_msf</source>
        <extracomment>File type in file dialogs; the patterns in brackets stay as they are</extracomment>
        <translation>Messdateien (*.msf)</translation>
    </message>
    <message>
        <source>ids_dimen_filter_html</source>
        <extracomment>File type in file dialogs; the patterns in brackets stay as they are</extracomment>
        <translation>HTML-Dateien (*.htm;*.html)</translation>
    </message>
    <message>
        <source>ids_dimen_filter_pcf</source>
        <extracomment>File type in file dialogs; the patterns in brackets stay as they are</extracomment>
        <translation>Druckkonfigurationsdateien (*.pcf)</translation>
    </message>
    <message>
        <source>ids_dimen_filter_pdf</source>
        <extracomment>File type in file dialogs; the patterns in brackets stay as they are</extracomment>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>ids_dimen_filter_all</source>
        <extracomment>File type in file dialogs; the patterns in brackets stay as they are</extracomment>
        <translation>Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>ids_dimen_filenotfound</source>
        <extracomment>Warning in a file dialog of the open kind. %s = file path</extracomment>
        <translation>„%s“ wurde nicht gefunden.
Bitte prüfen Sie den Dateinamen.</translation>
    </message>
    <message>
        <source>ids_dimen_fitpage</source>
        <extracomment>Last item of the print preview's percentage box: the largest percentage at which image and text fit on the page</extracomment>
        <translation>An Seite anpassen</translation>
    </message>
    <message>
        <source>ids_dimen_pageoverflow</source>
        <extracomment>Status bar in the print preview when the image or text runs past the page's margins (keep it short: the pane is narrow)</extracomment>
        <translation>Die Seite läuft über: „An Seite anpassen“ wählen.</translation>
    </message>
    <message>
        <source>ids_imagelib_png</source>
        <extracomment>Name of an image format in the save dialog's file types</extracomment>
        <translation>PNG-Grafik</translation>
    </message>
    <message>
        <source>ids_imagelib_tif</source>
        <extracomment>Name of an image format in the save dialog's file types</extracomment>
        <translation>TIFF-Grafik</translation>
    </message>
    <message>
        <source>ids_imagelib_bmp</source>
        <extracomment>Name of an image format in the save dialog's file types</extracomment>
        <translation>Geräteunabhängige Bitmap</translation>
    </message>
    <message>
        <source>ids_imagelib_jpg</source>
        <extracomment>Name of an image format in the save dialog's file types</extracomment>
        <translation>JPEG-Bild</translation>
    </message>
    <message>
        <source>ids_imagelib_fail_noname</source>
        <extracomment>Reason a save failed</extracomment>
        <translation>Es wurde kein Dateiname angegeben.</translation>
    </message>
    <message>
        <source>ids_imagelib_fail_format</source>
        <extracomment>Reason a save failed. %s = the format's number</extracomment>
        <translation>Unbekannte Formatnummer %s.</translation>
    </message>
    <message>
        <source>ids_imagelib_fail_bitcount</source>
        <extracomment>Reason a save failed. %s = the format's name, then %s = the bits per pixel</extracomment>
        <translation>Das Format %s kann keine %s-Bit-Bilder speichern.</translation>
    </message>
    <message>
        <source>ids_imagelib_fail_memory</source>
        <extracomment>Reason a save failed</extracomment>
        <translation>Nicht genug Arbeitsspeicher, um das Bild zu speichern.</translation>
    </message>
    <message>
        <source>ids_imagelib_fail_nobitmap</source>
        <extracomment>Reason a save failed</extracomment>
        <translation>Es wurde kein Bild übergeben.</translation>
    </message>
    <message>
        <source>ids_imagelib_fail_header</source>
        <extracomment>Reason a save failed</extracomment>
        <translation>Der Kopf des Bildes ist ungültig.</translation>
    </message>
    <message>
        <source>ids_imagelib_fail_compressed</source>
        <extracomment>Reason a save failed</extracomment>
        <translation>Komprimierte Bitmaps können nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>ids_imagelib_fail_depth</source>
        <extracomment>Reason a save failed. %s = the bits per pixel</extracomment>
        <translation>%s-Bit-Bilder können in keinem Format gespeichert werden.</translation>
    </message>
    <message>
        <source>ids_imagelib_fail_colours</source>
        <extracomment>Reason a save failed</extracomment>
        <translation>Die Farbtabelle des Bildes ist zu lang.</translation>
    </message>
    <message>
        <source>ids_imagelib_fail_bmpsize</source>
        <extracomment>Reason a save failed</extracomment>
        <translation>Das Bild ist zu groß für eine BMP-Datei.</translation>
    </message>
    <message>
        <source>ids_imagelib_fail_quality</source>
        <extracomment>Reason a save failed</extracomment>
        <translation>Die JPEG-Qualität muss zwischen 1 und 100 liegen.</translation>
    </message>
    <message>
        <source>ids_imagelib_fail_level</source>
        <extracomment>Reason a save failed</extracomment>
        <translation>Die PNG-Kompressionsstufe muss zwischen 0 und 9 liegen.</translation>
    </message>
    <message>
        <source>ids_imagelib_fail_tiffcompression</source>
        <extracomment>Reason a save failed</extracomment>
        <translation>Die TIFF-Kompression ist weder „keine“ noch LZW noch Deflate.</translation>
    </message>
    <message>
        <source>ids_imagelib_fail_nottiff</source>
        <extracomment>Reason a save failed</extracomment>
        <translation>Die vorhandene Datei ist keine TIFF-Datei; es kann ihr keine Seite hinzugefügt werden.</translation>
    </message>
    <message>
        <source>ids_imagelib_fail_encode</source>
        <extracomment>Reason a save failed. %s = the format's short name (PNG, TIFF)</extracomment>
        <translation>Die %s-Daten konnten nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>ids_imagelib_fail_open</source>
        <extracomment>Reason a save failed. %s = the system's reason</extracomment>
        <translation>Die Datei kann nicht geöffnet werden: %s.</translation>
    </message>
    <message>
        <source>ids_imagelib_fail_read</source>
        <extracomment>Reason a save failed. %s = the system's reason</extracomment>
        <translation>Die Datei kann nicht gelesen werden: %s.</translation>
    </message>
    <message>
        <source>ids_imagelib_fail_notregular</source>
        <extracomment>Reason a save failed</extracomment>
        <translation>Der Pfad ist keine reguläre Datei.</translation>
    </message>
    <message>
        <source>ids_imagelib_fail_foreignlink</source>
        <extracomment>Reason a save failed: the path is a symbolic link that another user made in a folder everyone may write (such as /tmp)</extracomment>
        <translation>Der Pfad ist eine symbolische Verknüpfung eines anderen Benutzers in einem gemeinsamen Ordner; ihr wird nicht gefolgt.</translation>
    </message>
    <message>
        <source>ids_imagelib_fail_toolarge</source>
        <extracomment>Reason a save failed</extracomment>
        <translation>Die Datei ist zu groß.</translation>
    </message>
    <message>
        <source>ids_dimen_results_title</source>
        <extracomment>Title of the Results dock</extracomment>
        <translation>Ergebnisse</translation>
    </message>
    <message>
        <source>ids_dimen_results_number</source>
        <extracomment>Results column: the object number</extracomment>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>ids_dimen_results_area</source>
        <extracomment>Results column</extracomment>
        <translation>Fläche</translation>
    </message>
    <message>
        <source>ids_dimen_results_perimeter</source>
        <extracomment>Results column</extracomment>
        <translation>Umfang</translation>
    </message>
    <message>
        <source>ids_dimen_results_centre_x</source>
        <extracomment>Results column: centre, from the left</extracomment>
        <translation>Mitte x</translation>
    </message>
    <message>
        <source>ids_dimen_results_centre_y</source>
        <extracomment>Results column: centre, from the top</extracomment>
        <translation>Mitte y</translation>
    </message>
    <message>
        <source>ids_dimen_results_diameter</source>
        <extracomment>Results column: diameter of the disc of the same area</extracomment>
        <translation>Äquivalentdurchmesser</translation>
    </message>
    <message>
        <source>ids_dimen_results_feret_max</source>
        <extracomment>Results column: largest Feret diameter</extracomment>
        <translation>Feret max.</translation>
    </message>
    <message>
        <source>ids_dimen_results_feret_min</source>
        <extracomment>Results column: smallest Feret diameter</extracomment>
        <translation>Feret min.</translation>
    </message>
    <message>
        <source>ids_dimen_results_circularity</source>
        <extracomment>Results column</extracomment>
        <translation>Rundheit</translation>
    </message>
    <message>
        <source>ids_dimen_results_edge</source>
        <extracomment>Results column: 1 when the object touches the image border</extracomment>
        <translation>Am Rand</translation>
    </message>
    <message>
        <source>ids_dimen_results_summary</source>
        <extracomment>Summary under the Results table: count, total area, area fraction, mean and median equivalent diameter (%d, then four texts)</extracomment>
        <translation>%d Objekte, Gesamtfläche %s, Flächenanteil %s, mittlerer Durchmesser %s, Median des Durchmessers %s</translation>
    </message>
    <message>
        <source>ids_dimen_results_summary_leftout</source>
        <extracomment>Summary under the Results table when the limits left objects out: count, the objects left out (as in ids_dimen_objects_leftout), total area, area fraction, mean and median equivalent diameter (%d, then five texts)</extracomment>
        <translation>%d Objekte (%s), Gesamtfläche %s, Flächenanteil %s, mittlerer Durchmesser %s, Median des Durchmessers %s</translation>
    </message>
    <message>
        <source>ids_dimen_results_export</source>
        <extracomment>Button and file dialog title of the Results dock</extracomment>
        <translation>CSV exportieren...</translation>
    </message>
    <message>
        <source>ids_dimen_results_csvfilter</source>
        <extracomment>File type in the CSV export dialog</extracomment>
        <translation>CSV-Dateien</translation>
    </message>
    <message>
        <source>ids_dimen_sizes_title</source>
        <extracomment>Title of the Size Distribution window</extracomment>
        <translation>Größenverteilung</translation>
    </message>
    <message>
        <source>ids_dimen_sizes_chart</source>
        <extracomment>Title of the histogram: count and mean diameter</extracomment>
        <translation>%d Objekte, mittlerer Durchmesser %s</translation>
    </message>
    <message>
        <source>ids_dimen_sizes_xaxis</source>
        <extracomment>Label of the histogram's x axis, with the unit</extracomment>
        <translation>Äquivalentdurchmesser (%s)</translation>
    </message>
    <message>
        <source>ids_dimen_sizes_yaxis</source>
        <extracomment>Label of the histogram's y axis</extracomment>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>ids_dimen_sizes_save</source>
        <extracomment>Button and file dialog title: save the histogram</extracomment>
        <translation>Speichern...</translation>
    </message>
    <message>
        <source>ids_dimen_sizes_pngfilter</source>
        <extracomment>File type in the histogram's save dialog</extracomment>
        <translation>PNG-Bild</translation>
    </message>
    <message>
        <source>ids_dimen_sizes_svgfilter</source>
        <extracomment>File type in the histogram's save dialog</extracomment>
        <translation>SVG-Zeichnung</translation>
    </message>
    <message>
        <source>ids_dimen_sizes_savefail</source>
        <extracomment>Message when the histogram can't be written (the path)</extracomment>
        <translation>%s konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>ids_dimen_results_notyet</source>
        <extracomment>Results summary before any thresholding (the menu path to the Parameter dialog)</extracomment>
        <translation>Noch keine Objekte gefunden: Einstellungen → Parameter…</translation>
    </message>
    <message>
        <source>ids_dimen_noprinter</source>
        <extracomment>Print Setup when the system has no printer</extracomment>
        <translation>Es ist kein Drucker eingerichtet: Drucken schreibt eine PDF-Datei. Im nächsten Dialog wählen Sie ihr Papier.</translation>
    </message>
    <message>
        <source>ids_dimen_printsetup</source>
        <extracomment>Title of the Print Setup dialog</extracomment>
        <translation>Druckereinrichtung</translation>
    </message>
    <message>
        <source>ids_dimen_undoitem</source>
        <extracomment>Edit menu item naming the change Undo takes back (the change's name)</extracomment>
        <translation>&amp;Rückgängig: %s</translation>
    </message>
    <message>
        <source>ids_dimen_redoitem</source>
        <extracomment>Edit menu item naming the change Redo makes again (the change's name)</extracomment>
        <translation>&amp;Wiederholen: %s</translation>
    </message>
    <message>
        <source>ids_dimen_undo_chainpoint</source>
        <extracomment>Name of a change for Undo/Redo: a point added to the chain</extracomment>
        <translation>Kettenpunkt hinzufügen</translation>
    </message>
    <message>
        <source>ids_dimen_undo_tangents</source>
        <extracomment>Name of a change for Undo/Redo: a tangent pair completed</extracomment>
        <translation>Tangenten hinzufügen</translation>
    </message>
    <message>
        <source>ids_dimen_undo_newchain</source>
        <extracomment>Name of a change for Undo/Redo: Center Distance Dimension starting a new chain</extracomment>
        <translation>Neue Kette</translation>
    </message>
    <message>
        <source>ids_dimen_undo_parameter</source>
        <extracomment>Name of a change for Undo/Redo: the Parameter dialog confirmed</extracomment>
        <translation>Parameteränderung</translation>
    </message>
    <message>
        <source>ids_dimen_undo_open</source>
        <extracomment>Name of a change for Undo/Redo: a measurement file opened</extracomment>
        <translation>Messung öffnen</translation>
    </message>
    <message>
        <source>ids_dimen_extensionadded</source>
        <extracomment>Save dialog: the typed name has an extension of no offered type; the chosen type's extension is appended (typed name, name written)</extracomment>
        <translation>Keiner der angebotenen Typen schreibt „%s“: Die Datei wird als „%s“ gespeichert.</translation>
    </message>
    <message>
        <source>ids_dimen_exportimage</source>
        <extracomment>Title of the save dialog of Export Image File</extracomment>
        <translation>Bilddatei exportieren</translation>
    </message>
</context>
<context>
    <name>menu</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Open Measurement...</source>
        <translation>Messung ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>Save &amp;Measurement...</source>
        <translation>&amp;Messung speichern...</translation>
    </message>
    <message>
        <source>&amp;Export Image File...</source>
        <translation>Bilddatei &amp;exportieren...</translation>
    </message>
    <message>
        <source>Export &amp;Html...</source>
        <translation>&amp;HTML exportieren...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>P&amp;rint Setup...</source>
        <translation>Druckereinrich&amp;tung...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>Ver&amp;größern</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Ver&amp;kleinern</translation>
    </message>
    <message>
        <source>&amp;Best Fit</source>
        <translation>&amp;Einpassen</translation>
    </message>
    <message>
        <source>&amp;Actual Size</source>
        <translation>&amp;Originalgröße</translation>
    </message>
    <message>
        <source>&amp;Show Objects</source>
        <translation>Objekte an&amp;zeigen</translation>
    </message>
    <message>
        <source>&amp;Operation</source>
        <translation>&amp;Messen</translation>
    </message>
    <message>
        <source>&amp;Center Distance Dimension...</source>
        <translation>&amp;Mittelpunktabstand bemaßen...</translation>
    </message>
    <message>
        <source>&amp;Tangent Dimension...</source>
        <translation>&amp;Tangenten bemaßen...</translation>
    </message>
    <message>
        <source>&amp;Setting</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Parameter...</source>
        <translation>&amp;Parameter...</translation>
    </message>
    <message>
        <source>&amp;Tangent Setting...</source>
        <translation>&amp;Tangenteneinstellung...</translation>
    </message>
    <message>
        <source>P&amp;rint Setting...</source>
        <translation>&amp;Druckeinstellung...</translation>
    </message>
    <message>
        <source>&amp;Results</source>
        <translation>&amp;Ergebnisse</translation>
    </message>
    <message>
        <source>Size &amp;Distribution...</source>
        <translation>&amp;Größenverteilung...</translation>
    </message>
</context>
<context>
    <name>IDD_DIMEN_PARADLG</name>
    <message>
        <source>Parameter</source>
        <translation>Parametereinstellung</translation>
    </message>
    <message>
        <source>Gray Window</source>
        <translation>Graufenster</translation>
    </message>
    <message>
        <source>Gray Minimum</source>
        <translation>Minimaler Grauwert</translation>
    </message>
    <message>
        <source>Gray Maximum</source>
        <translation>Maximaler Grauwert</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Fläche</translation>
    </message>
    <message>
        <source>Area Minimum</source>
        <translation>Minimale Fläche</translation>
    </message>
    <message>
        <source>Area Maximum</source>
        <translation>Maximale Fläche</translation>
    </message>
    <message>
        <source>Perimeter</source>
        <translation>Umfang</translation>
    </message>
    <message>
        <source>Perimeter Minimum</source>
        <translation>Minimaler Umfang</translation>
    </message>
    <message>
        <source>Perimeter Maximum</source>
        <translation>Maximaler Umfang</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>DIMENCLR</source>
        <translation>Linien</translation>
    </message>
    <message>
        <source>NUMBERCLR</source>
        <translation>Beschriftung</translation>
    </message>
    <message>
        <source>OBJECTCLR</source>
        <translation>Objekte</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>Font Name</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>Font Size</source>
        <translation>Schriftgröße</translation>
    </message>
    <message>
        <source>Font...</source>
        <translation>Schrift...</translation>
    </message>
    <message>
        <source>Unit:</source>
        <translation>Einheit:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Halo around labels</source>
        <translation>Beschriftung mit Kontrastrand</translation>
    </message>
    <message>
        <source>Move overlapping labels apart</source>
        <translation>Überlappende Beschriftungen auseinanderrücken</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Dark objects</source>
        <translation>Dunkle Objekte</translation>
    </message>
</context>
<context>
    <name>IDD_DIMEN_DLG</name>
    <message>
        <source>Tangent Setting</source>
        <translation>Tangenteneinstellung</translation>
    </message>
    <message>
        <source>Tangent</source>
        <translation>Tangenten</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>IDD_DIMEN_PRN</name>
    <message>
        <source>Print Setting</source>
        <translation>Druckeinstellung</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Content:</source>
        <translation>Inhalt:</translation>
    </message>
    <message>
        <source>Text</source>
        <extracomment>Group of the page's body text</extracomment>
        <translation>Textblock</translation>
    </message>
    <message>
        <source>Footer</source>
        <translation>Fußzeile</translation>
    </message>
    <message>
        <source>Font...</source>
        <translation>Schrift...</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Exportieren...</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Importieren...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>IDD_SAVEDLG</name>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>Optionen</translation>
    </message>
</context>
<context>
    <name>IDD_IMAGELIB_OPTIONS</name>
    <message>
        <source>PNG Options</source>
        <translation>PNG-Optionen</translation>
    </message>
    <message>
        <source>JPEG Options</source>
        <translation>JPEG-Optionen</translation>
    </message>
    <message>
        <source>TIFF Options</source>
        <translation>TIFF-Optionen</translation>
    </message>
    <message>
        <source>Compression level (0-9):</source>
        <translation>Kompressionsstufe (0–9):</translation>
    </message>
    <message>
        <source>Quality (1-100):</source>
        <translation>Qualität (1–100):</translation>
    </message>
    <message>
        <source>Compression:</source>
        <translation>Kompression:</translation>
    </message>
    <message>
        <source>None</source>
        <extracomment>TIFF compression: none</extracomment>
        <translation>Keine</translation>
    </message>
    <message>
        <source>LZW</source>
        <extracomment>TIFF compression method (a name: keep it)</extracomment>
        <translation>LZW</translation>
    </message>
    <message>
        <source>Deflate</source>
        <extracomment>TIFF compression method (a name: keep it)</extracomment>
        <translation>Deflate</translation>
    </message>
    <message>
        <source>Add as a new page to an existing file</source>
        <translation>Als neue Seite an eine vorhandene Datei anhängen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
</TS>
