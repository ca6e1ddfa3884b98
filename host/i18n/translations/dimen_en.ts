<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>dimen</name>
    <message>
        <source>IDD_DIMEN_DLG</source>
        <extracomment>Title of the Tangent Setting dialog</extracomment>
        <translation>Tangent Setting</translation>
    </message>
    <message>
        <source>IDD_DIMEN_PARADLG</source>
        <extracomment>Title of the Parameter dialog</extracomment>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>IDD_DIMEN_PRN</source>
        <extracomment>Title of the Print Setting dialog</extracomment>
        <translation>Print Setting</translation>
    </message>
    <message>
        <source>IDD_SAVEDLG</source>
        <extracomment>Title of the dialog that saves an image file</extracomment>
        <translation>Save As</translation>
    </message>
    <message>
        <source>ids_dimen_title</source>
        <extracomment>Title of the measurement window</extracomment>
        <translation>Dimension</translation>
    </message>
    <message>
        <source>ids_toolbar_save</source>
        <extracomment>Tooltip: Save button (saves the measurement, as Save Measurement does)</extracomment>
        <translation>Save the measurement</translation>
    </message>
    <message>
        <source>ids_toolbar_send</source>
        <extracomment>Tooltip: sends the image back to the viewer</extracomment>
        <translation>Send the image to the viewer</translation>
    </message>
    <message>
        <source>ids_toolbar_track</source>
        <extracomment>Tooltip: hand tool, drags the image</extracomment>
        <translation>Move the image</translation>
    </message>
    <message>
        <source>ids_toolbar_zoom</source>
        <extracomment>Tooltip: zoom tool (left click zooms in, right click zooms out)</extracomment>
        <translation>Zoom in and out</translation>
    </message>
    <message>
        <source>ids_count_toolbar_count</source>
        <extracomment>Tooltip: count tool: selects the object under a click, shows the gray value under the mouse</extracomment>
        <translation>Select objects (a click shows an object's values and its row in Results) and read gray values</translation>
    </message>
    <message>
        <source>ids_count_toolbar_parameter</source>
        <extracomment>Tooltip: Center Distance Dimension command</extracomment>
        <translation>Center distance dimension</translation>
    </message>
    <message>
        <source>ids_count_toolbar_show</source>
        <extracomment>Tooltip: Tangent Dimension command</extracomment>
        <translation>Tangent dimension</translation>
    </message>
    <message>
        <source>ids_dimen_gray</source>
        <extracomment>Status bar. %d = x, %d = y, %d = gray value, in this order</extracomment>
        <translation>X: %d  Y: %d  Gray: %d</translation>
    </message>
    <message>
        <source>ids_dimen_gray_sample</source>
        <extracomment>Status bar, for an image mapped from 16-bit samples. %d = x, %d = y, %d = gray value shown, %d = the pixel's own sample value, in this order</extracomment>
        <translation>X: %d  Y: %d  Gray: %d  Value: %d</translation>
    </message>
    <message>
        <source>ids_dimen_title_page</source>
        <extracomment>Window title, after the name. %d = the page shown, %d = the pages of the file, in this order</extracomment>
        <translation>page %d of %d</translation>
    </message>
    <message>
        <source>ids_dimen_title_mapped</source>
        <extracomment>Window title, after the name. %d = bits of the samples, %d = the sample shown as 0, %d = the sample shown as 255, in this order</extracomment>
        <translation>%d-bit values %d to %d shown as 0 to 255</translation>
    </message>
    <message>
        <source>ids_dimen_objects</source>
        <extracomment>Status bar after a segmentation. %d = the number of objects found (not 1)</extracomment>
        <translation>%d objects</translation>
    </message>
    <message>
        <source>ids_dimen_oneobject</source>
        <extracomment>Status bar after a segmentation that found one object</extracomment>
        <translation>1 object</translation>
    </message>
    <message>
        <source>ids_dimen_objects_leftout</source>
        <extracomment>Status bar after a segmentation whose limits left objects out. %d = the number of objects found (not 1), %s = the objects left out (ids_dimen_leftout_* joined by commas)</extracomment>
        <translation>%d objects (%s)</translation>
    </message>
    <message>
        <source>ids_dimen_oneobject_leftout</source>
        <extracomment>Status bar after a segmentation that found one object and whose limits left objects out. %s = the objects left out</extracomment>
        <translation>1 object (%s)</translation>
    </message>
    <message>
        <source>ids_dimen_leftout_area_max</source>
        <extracomment>Objects left out by the Area Maximum of the Parameter dialog. %d = how many</extracomment>
        <translation>%d larger than the area maximum</translation>
    </message>
    <message>
        <source>ids_dimen_leftout_area_min</source>
        <extracomment>Objects left out by the Area Minimum of the Parameter dialog. %d = how many</extracomment>
        <translation>%d smaller than the area minimum</translation>
    </message>
    <message>
        <source>ids_dimen_leftout_perimeter_max</source>
        <extracomment>Objects left out by the Perimeter Maximum of the Parameter dialog. %d = how many</extracomment>
        <translation>%d with a perimeter above the maximum</translation>
    </message>
    <message>
        <source>ids_dimen_leftout_perimeter_min</source>
        <extracomment>Objects left out by the Perimeter Minimum of the Parameter dialog. %d = how many</extracomment>
        <translation>%d with a perimeter below the minimum</translation>
    </message>
    <message>
        <source>ids_dimen_nolimit</source>
        <extracomment>Shown in an empty Area Maximum or Perimeter Maximum field of the Parameter dialog</extracomment>
        <translation>no limit</translation>
    </message>
    <message>
        <source>ids_dimen_nolimit_tip</source>
        <extracomment>Tooltip of the Area Maximum and Perimeter Maximum fields of the Parameter dialog</extracomment>
        <translation>Leave empty for no limit</translation>
    </message>
    <message>
        <source>ids_dimen_object</source>
        <extracomment>Status bar, a press on an object. %d = its number, %d = area, %d = perimeter in pixels, %d, %d = centre x and y</extracomment>
        <translation>Object %d: area %d px², perimeter %d px, centre (%d, %d)</translation>
    </message>
    <message>
        <source>ids_dimen_object_um</source>
        <extracomment>Status bar, a press on an object of a calibrated image. %d = its number, %.2f = area in square micrometres, %.2f = perimeter in micrometres, %d, %d = centre x and y in pixels</extracomment>
        <translation>Object %d: area %.2f µm², perimeter %.2f µm, centre (%d, %d)</translation>
    </message>
    <message>
        <source>ids_dimen_noobject</source>
        <extracomment>Status bar, a press beside every object</extracomment>
        <translation>No object here</translation>
    </message>
    <message>
        <source>ids_halvaro_bpp</source>
        <extracomment>Status bar. %d = bits per pixel, %d = horizontal and %d = vertical pixels per metre</extracomment>
        <translation>%d bit  %d × %d px/m</translation>
    </message>
    <message>
        <source>ids_halvaro_zoom</source>
        <extracomment>Status bar. %d = zoom in percent; %% prints a percent sign</extracomment>
        <translation>Zoom %d%%</translation>
    </message>
    <message>
        <source>ids_dimen_onlyoutsize</source>
        <extracomment>Tangent Setting choice</extracomment>
        <translation>Outer tangents only</translation>
    </message>
    <message>
        <source>ids_dimen_onlyinside</source>
        <extracomment>Tangent Setting choice</extracomment>
        <translation>Inner tangents only</translation>
    </message>
    <message>
        <source>ids_dimen_showall</source>
        <extracomment>Tangent Setting choice</extracomment>
        <translation>All tangents</translation>
    </message>
    <message>
        <source>ids_halvaro_savefilefail1</source>
        <extracomment>Warning. %s = file path, then %s = the reason given by the image codec</extracomment>
        <translation>The image could not be saved as &quot;%s&quot;:
%s</translation>
    </message>
    <message>
        <source>ids_halvaro_savefilefail2</source>
        <extracomment>Warning. %s = file path</extracomment>
        <translation>The image could not be saved as &quot;%s&quot;.</translation>
    </message>
    <message>
        <source>ids_dimen_prntime</source>
        <extracomment>Footer line of the printed page: a strftime format (%Y year, %m month, %d day, %H hour, %M minute)</extracomment>
        <translation>Printed: %Y-%m-%d %H:%M</translation>
    </message>
    <message>
        <source>ids_dimen_measurementsave</source>
        <extracomment>Question before opening a measurement file while the measurements are not saved: Yes saves them (the Save Measurement dialog), then opens a file; No and Cancel do nothing</extracomment>
        <translation>The current measurements have not been saved.
Yes saves them first and then opens a measurement file; No and Cancel keep them and open nothing.</translation>
    </message>
    <message>
        <source>ids_dimen_closesave</source>
        <extracomment>Question when the user closes the window while the measurements are not saved; its buttons are Save, Discard and Cancel</extracomment>
        <translation>The measurements have changed since they were last saved.
Save them before closing the window?</translation>
    </message>
    <message>
        <source>ids_dimen_button_save</source>
        <extracomment>Button of the question before closing: saves the measurements (the Save Measurement dialog), then closes</extracomment>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>ids_dimen_button_discard</source>
        <extracomment>Button of the question before closing: closes without saving</extracomment>
        <translation>&amp;Discard</translation>
    </message>
    <message>
        <source>ids_dimen_button_cancel</source>
        <extracomment>Button of the question before closing: keeps the window open</extracomment>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ids_dimen_savefail</source>
        <extracomment>Error: writing a measurement or print configuration file stopped part way</extracomment>
        <translation>The file could not be written completely.</translation>
    </message>
    <message>
        <source>ids_dimen_openfail</source>
        <extracomment>Error. %s = file path (the file could not be opened for reading or created for writing)</extracomment>
        <translation>The file &quot;%s&quot; could not be opened.</translation>
    </message>
    <message>
        <source>ids_dimen_outofmemory</source>
        <extracomment>Error: a segmentation ran out of memory; nothing was changed</extracomment>
        <translation>There is not enough memory for the objects of this image. The measurement shown before stays as it was.</translation>
    </message>
    <message>
        <source>ids_dimen_badformat</source>
        <extracomment>Error: a measurement or print configuration file is damaged</extracomment>
        <translation>The file is damaged or not of the expected format.</translation>
    </message>
    <message>
        <source>ids_dimen_pngfail</source>
        <extracomment>Error: the picture of the HTML export could not be saved</extracomment>
        <translation>The picture for the HTML page could not be saved.</translation>
    </message>
    <message>
        <source>ids_halvaro_prndlg_context</source>
        <extracomment>Error: the printer could not be opened to list its fonts</extracomment>
        <translation>The printer could not be opened to list its fonts.</translation>
    </message>
    <message>
        <source>ids_halvaro_prndlg_default</source>
        <extracomment>Message: no printer is available</extracomment>
        <translation>No printer is set up. Choose one with File &gt; Print Setup first.</translation>
    </message>
    <message>
        <source>ids_halvaro_savedlg_replace</source>
        <extracomment>Question. %s = file path</extracomment>
        <translation>&quot;%s&quot; already exists.
Do you want to replace it?</translation>
    </message>
    <message>
        <source>ids_dimen_commandfail</source>
        <extracomment>Error: the print preview could not be started</extracomment>
        <translation>The print preview could not be started.</translation>
    </message>
    <message>
        <source>ids_dimen_ready</source>
        <extracomment>Status bar when idle</extracomment>
        <translation>Ready</translation>
    </message>
    <message>
        <source>ids_dimen_language</source>
        <extracomment>Language code of this catalogue; chooses Qt's own translations of its standard dialogs (do not translate: use the code)</extracomment>
        <translation>en</translation>
    </message>
    <message>
        <source>ids_dimen_preview_print</source>
        <extracomment>Print preview button: print the page</extracomment>
        <translation>Print</translation>
    </message>
    <message>
        <source>ids_dimen_preview_close</source>
        <extracomment>Print preview button: back to the image</extracomment>
        <translation>Close</translation>
    </message>
    <message>
        <source>ids_dimen_preview_zoomin</source>
        <extracomment>Print preview button: enlarge the page on screen</extracomment>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>ids_dimen_preview_zoomout</source>
        <extracomment>Print preview button: reduce the page on screen</extracomment>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>ids_dimen_preview_fitpage</source>
        <extracomment>Print preview button: show the whole page</extracomment>
        <translation>Whole page</translation>
    </message>
    <message>
        <source>ids_dimen_entryinteger</source>
        <extracomment>Prompt when a number field holds something else</extracomment>
        <translation>Please enter an integer.</translation>
    </message>
    <message>
        <source>ids_dimen_copyfail</source>
        <extracomment>Error. %s = path of the HTML page, then %s = the reason</extracomment>
        <translation>The HTML template could not be copied to &quot;%s&quot;:
%s</translation>
    </message>
    <message>
        <source>ids_dimen_writefail</source>
        <extracomment>Error, one line. %s = file path, then %s = the reason (the system's text, such as &quot;Permission denied&quot;)</extracomment>
        <translation>The file &quot;%s&quot; could not be written: %s</translation>
    </message>
    <message>
        <source>ids_dimen_notregular</source>
        <extracomment>Reason of a failed write: the path names a pipe, a device or the like, which is never replaced</extracomment>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>ids_dimen_foreignlink</source>
        <extracomment>Reason of a failed write: the path is a symbolic link that another user made in a folder everyone may write (such as /tmp); it is not followed, as the system would not follow it either</extracomment>
        <translation>a symbolic link of another user in a shared folder, which is not followed</translation>
    </message>
    <message>
        <source>ids_dimen_savemeasurement</source>
        <extracomment>Title of the file dialog that saves a measurement file</extracomment>
        <translation>Save Measurement</translation>
    </message>
    <message>
        <source>ids_dimen_openmeasurement</source>
        <extracomment>Title of the file dialog that opens a measurement file</extracomment>
        <translation>Open Measurement</translation>
    </message>
    <message>
        <source>ids_dimen_exporthtml</source>
        <extracomment>Title of the file dialog of the HTML export</extracomment>
        <translation>Export HTML Page</translation>
    </message>
    <message>
        <source>ids_dimen_exportpcf</source>
        <extracomment>Title of the file dialog that exports the print settings</extracomment>
        <translation>Export Print Settings</translation>
    </message>
    <message>
        <source>ids_dimen_importpcf</source>
        <extracomment>Title of the file dialog that imports print settings</extracomment>
        <translation>Import Print Settings</translation>
    </message>
    <message>
        <source>ids_dimen_savepdf</source>
        <extracomment>Title of the file dialog that names the PDF file of a printout</extracomment>
        <translation>Print to PDF File</translation>
    </message>
    <message>
        <source>ids_dimen_filter_msf</source>
        <extracomment>File type in file dialogs; the patterns in brackets stay as they are</extracomment>
        <translation>Measurement Files (*.msf)</translation>
    </message>
    <message>
        <source>ids_dimen_filter_html</source>
        <extracomment>File type in file dialogs; the patterns in brackets stay as they are</extracomment>
        <translation>HTML Files (*.htm;*.html)</translation>
    </message>
    <message>
        <source>ids_dimen_filter_pcf</source>
        <extracomment>File type in file dialogs; the patterns in brackets stay as they are</extracomment>
        <translation>Print Configuration Files (*.pcf)</translation>
    </message>
    <message>
        <source>ids_dimen_filter_pdf</source>
        <extracomment>File type in file dialogs; the patterns in brackets stay as they are</extracomment>
        <translation>PDF Files (*.pdf)</translation>
    </message>
    <message>
        <source>ids_dimen_filter_all</source>
        <extracomment>File type in file dialogs; the patterns in brackets stay as they are</extracomment>
        <translation>All Files (*.*)</translation>
    </message>
    <message>
        <source>ids_dimen_filenotfound</source>
        <extracomment>Warning in a file dialog of the open kind. %s = file path</extracomment>
        <translation>&quot;%s&quot; was not found.
Please check the file name.</translation>
    </message>
    <message>
        <source>ids_dimen_fitpage</source>
        <extracomment>Last item of the print preview's percentage box: the largest percentage at which image and text fit on the page</extracomment>
        <translation>Fit to page</translation>
    </message>
    <message>
        <source>ids_dimen_pageoverflow</source>
        <extracomment>Status bar in the print preview when the image or text runs past the page's margins (keep it short: the pane is narrow)</extracomment>
        <translation>The page overflows: try Fit to page.</translation>
    </message>
    <message>
        <source>ids_imagelib_png</source>
        <extracomment>Name of an image format in the save dialog's file types</extracomment>
        <translation>Portable Network Graphics</translation>
    </message>
    <message>
        <source>ids_imagelib_tif</source>
        <extracomment>Name of an image format in the save dialog's file types</extracomment>
        <translation>Tagged Image File Format</translation>
    </message>
    <message>
        <source>ids_imagelib_bmp</source>
        <extracomment>Name of an image format in the save dialog's file types</extracomment>
        <translation>Device-Independent Bitmap</translation>
    </message>
    <message>
        <source>ids_imagelib_jpg</source>
        <extracomment>Name of an image format in the save dialog's file types</extracomment>
        <translation>JPEG</translation>
    </message>
    <message>
        <source>ids_imagelib_fail_noname</source>
        <extracomment>Reason a save failed</extracomment>
        <translation>No file name was given.</translation>
    </message>
    <message>
        <source>ids_imagelib_fail_format</source>
        <extracomment>Reason a save failed. %s = the format's number</extracomment>
        <translation>Unknown image format number %s.</translation>
    </message>
    <message>
        <source>ids_imagelib_fail_bitcount</source>
        <extracomment>Reason a save failed. %s = the format's name, then %s = the bits per pixel</extracomment>
        <translation>The %s format cannot store %s-bit images.</translation>
    </message>
    <message>
        <source>ids_imagelib_fail_memory</source>
        <extracomment>Reason a save failed</extracomment>
        <translation>Not enough memory to save the image.</translation>
    </message>
    <message>
        <source>ids_imagelib_fail_nobitmap</source>
        <extracomment>Reason a save failed</extracomment>
        <translation>No bitmap was given.</translation>
    </message>
    <message>
        <source>ids_imagelib_fail_header</source>
        <extracomment>Reason a save failed</extracomment>
        <translation>The bitmap header is not valid.</translation>
    </message>
    <message>
        <source>ids_imagelib_fail_compressed</source>
        <extracomment>Reason a save failed</extracomment>
        <translation>Compressed bitmaps cannot be saved.</translation>
    </message>
    <message>
        <source>ids_imagelib_fail_depth</source>
        <extracomment>Reason a save failed. %s = the bits per pixel</extracomment>
        <translation>%s-bit images cannot be saved in any format.</translation>
    </message>
    <message>
        <source>ids_imagelib_fail_colours</source>
        <extracomment>Reason a save failed</extracomment>
        <translation>The bitmap's colour table is too long.</translation>
    </message>
    <message>
        <source>ids_imagelib_fail_bmpsize</source>
        <extracomment>Reason a save failed</extracomment>
        <translation>The image is too large for a BMP file.</translation>
    </message>
    <message>
        <source>ids_imagelib_fail_quality</source>
        <extracomment>Reason a save failed</extracomment>
        <translation>The JPEG quality must lie between 1 and 100.</translation>
    </message>
    <message>
        <source>ids_imagelib_fail_level</source>
        <extracomment>Reason a save failed</extracomment>
        <translation>The PNG compression level must lie between 0 and 9.</translation>
    </message>
    <message>
        <source>ids_imagelib_fail_tiffcompression</source>
        <extracomment>Reason a save failed</extracomment>
        <translation>The TIFF compression is not one of none, LZW and Deflate.</translation>
    </message>
    <message>
        <source>ids_imagelib_fail_nottiff</source>
        <extracomment>Reason a save failed</extracomment>
        <translation>The existing file is not a TIFF file, so no page can be added to it.</translation>
    </message>
    <message>
        <source>ids_imagelib_fail_encode</source>
        <extracomment>Reason a save failed. %s = the format's short name (PNG, TIFF)</extracomment>
        <translation>The %s data could not be written.</translation>
    </message>
    <message>
        <source>ids_imagelib_fail_open</source>
        <extracomment>Reason a save failed. %s = the system's reason</extracomment>
        <translation>Cannot open the file: %s.</translation>
    </message>
    <message>
        <source>ids_imagelib_fail_read</source>
        <extracomment>Reason a save failed. %s = the system's reason</extracomment>
        <translation>Cannot read the file: %s.</translation>
    </message>
    <message>
        <source>ids_imagelib_fail_notregular</source>
        <extracomment>Reason a save failed</extracomment>
        <translation>The path is not a regular file.</translation>
    </message>
    <message>
        <source>ids_imagelib_fail_foreignlink</source>
        <extracomment>Reason a save failed: the path is a symbolic link that another user made in a folder everyone may write (such as /tmp)</extracomment>
        <translation>The path is a symbolic link of another user in a shared folder, which is not followed.</translation>
    </message>
    <message>
        <source>ids_imagelib_fail_toolarge</source>
        <extracomment>Reason a save failed</extracomment>
        <translation>The file is too large.</translation>
    </message>
    <message>
        <source>ids_dimen_results_title</source>
        <extracomment>Title of the Results dock</extracomment>
        <translation>Results</translation>
    </message>
    <message>
        <source>ids_dimen_results_number</source>
        <extracomment>Results column: the object number</extracomment>
        <translation>No.</translation>
    </message>
    <message>
        <source>ids_dimen_results_area</source>
        <extracomment>Results column</extracomment>
        <translation>Area</translation>
    </message>
    <message>
        <source>ids_dimen_results_perimeter</source>
        <extracomment>Results column</extracomment>
        <translation>Perimeter</translation>
    </message>
    <message>
        <source>ids_dimen_results_centre_x</source>
        <extracomment>Results column: centre, from the left</extracomment>
        <translation>Centre x</translation>
    </message>
    <message>
        <source>ids_dimen_results_centre_y</source>
        <extracomment>Results column: centre, from the top</extracomment>
        <translation>Centre y</translation>
    </message>
    <message>
        <source>ids_dimen_results_diameter</source>
        <extracomment>Results column: diameter of the disc of the same area</extracomment>
        <translation>Equivalent diameter</translation>
    </message>
    <message>
        <source>ids_dimen_results_feret_max</source>
        <extracomment>Results column: largest Feret diameter</extracomment>
        <translation>Feret max</translation>
    </message>
    <message>
        <source>ids_dimen_results_feret_min</source>
        <extracomment>Results column: smallest Feret diameter</extracomment>
        <translation>Feret min</translation>
    </message>
    <message>
        <source>ids_dimen_results_circularity</source>
        <extracomment>Results column</extracomment>
        <translation>Circularity</translation>
    </message>
    <message>
        <source>ids_dimen_results_edge</source>
        <extracomment>Results column: 1 when the object touches the image border</extracomment>
        <translation>Touches edge</translation>
    </message>
    <message>
        <source>ids_dimen_results_summary</source>
        <extracomment>Summary under the Results table: count, total area, area fraction, mean and median equivalent diameter (%d, then four texts)</extracomment>
        <translation>%d objects, total area %s, area fraction %s, mean diameter %s, median diameter %s</translation>
    </message>
    <message>
        <source>ids_dimen_results_summary_leftout</source>
        <extracomment>Summary under the Results table when the limits left objects out: count, the objects left out (as in ids_dimen_objects_leftout), total area, area fraction, mean and median equivalent diameter (%d, then five texts)</extracomment>
        <translation>%d objects (%s), total area %s, area fraction %s, mean diameter %s, median diameter %s</translation>
    </message>
    <message>
        <source>ids_dimen_results_export</source>
        <extracomment>Button and file dialog title of the Results dock</extracomment>
        <translation>Export CSV...</translation>
    </message>
    <message>
        <source>ids_dimen_results_csvfilter</source>
        <extracomment>File type in the CSV export dialog</extracomment>
        <translation>CSV files</translation>
    </message>
    <message>
        <source>ids_dimen_sizes_title</source>
        <extracomment>Title of the Size Distribution window</extracomment>
        <translation>Size Distribution</translation>
    </message>
    <message>
        <source>ids_dimen_sizes_chart</source>
        <extracomment>Title of the histogram: count and mean diameter</extracomment>
        <translation>%d objects, mean diameter %s</translation>
    </message>
    <message>
        <source>ids_dimen_sizes_xaxis</source>
        <extracomment>Label of the histogram's x axis, with the unit</extracomment>
        <translation>Equivalent diameter (%s)</translation>
    </message>
    <message>
        <source>ids_dimen_sizes_yaxis</source>
        <extracomment>Label of the histogram's y axis</extracomment>
        <translation>Count</translation>
    </message>
    <message>
        <source>ids_dimen_sizes_save</source>
        <extracomment>Button and file dialog title: save the histogram</extracomment>
        <translation>Save...</translation>
    </message>
    <message>
        <source>ids_dimen_sizes_pngfilter</source>
        <extracomment>File type in the histogram's save dialog</extracomment>
        <translation>PNG image</translation>
    </message>
    <message>
        <source>ids_dimen_sizes_svgfilter</source>
        <extracomment>File type in the histogram's save dialog</extracomment>
        <translation>SVG drawing</translation>
    </message>
    <message>
        <source>ids_dimen_sizes_savefail</source>
        <extracomment>Message when the histogram can't be written (the path)</extracomment>
        <translation>%s could not be written.</translation>
    </message>
    <message>
        <source>ids_dimen_results_notyet</source>
        <extracomment>Results summary before any thresholding (the menu path to the Parameter dialog)</extracomment>
        <translation>No objects found yet: Setting → Parameter…</translation>
    </message>
    <message>
        <source>ids_dimen_noprinter</source>
        <extracomment>Print Setup when the system has no printer</extracomment>
        <translation>No printer is set up: Print writes a PDF file. The next dialog sets its paper.</translation>
    </message>
    <message>
        <source>ids_dimen_printsetup</source>
        <extracomment>Title of the Print Setup dialog</extracomment>
        <translation>Print Setup</translation>
    </message>
    <message>
        <source>ids_dimen_undoitem</source>
        <extracomment>Edit menu item naming the change Undo takes back (the change's name)</extracomment>
        <translation>&amp;Undo %s</translation>
    </message>
    <message>
        <source>ids_dimen_redoitem</source>
        <extracomment>Edit menu item naming the change Redo makes again (the change's name)</extracomment>
        <translation>&amp;Redo %s</translation>
    </message>
    <message>
        <source>ids_dimen_undo_chainpoint</source>
        <extracomment>Name of a change for Undo/Redo: a point added to the chain</extracomment>
        <translation>Add Chain Point</translation>
    </message>
    <message>
        <source>ids_dimen_undo_tangents</source>
        <extracomment>Name of a change for Undo/Redo: a tangent pair completed</extracomment>
        <translation>Add Tangents</translation>
    </message>
    <message>
        <source>ids_dimen_undo_newchain</source>
        <extracomment>Name of a change for Undo/Redo: Center Distance Dimension starting a new chain</extracomment>
        <translation>New Chain</translation>
    </message>
    <message>
        <source>ids_dimen_undo_parameter</source>
        <extracomment>Name of a change for Undo/Redo: the Parameter dialog confirmed</extracomment>
        <translation>Parameter Change</translation>
    </message>
    <message>
        <source>ids_dimen_undo_open</source>
        <extracomment>Name of a change for Undo/Redo: a measurement file opened</extracomment>
        <translation>Open Measurement</translation>
    </message>
    <message>
        <source>ids_dimen_extensionadded</source>
        <extracomment>Save dialog: the typed name has an extension of no offered type; the chosen type's extension is appended (typed name, name written)</extracomment>
        <translation>No type offered here writes "%s": it is saved as "%s".</translation>
    </message>
    <message>
        <source>ids_dimen_exportimage</source>
        <extracomment>Title of the save dialog of Export Image File</extracomment>
        <translation>Export Image File</translation>
    </message>
</context>
<context>
    <name>menu</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Open Measurement...</source>
        <translation>&amp;Open Measurement...</translation>
    </message>
    <message>
        <source>Save &amp;Measurement...</source>
        <translation>Save &amp;Measurement...</translation>
    </message>
    <message>
        <source>&amp;Export Image File...</source>
        <translation>&amp;Export Image File...</translation>
    </message>
    <message>
        <source>Export &amp;Html...</source>
        <translation>Export &amp;Html...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>P&amp;rint Setup...</source>
        <translation>P&amp;rint Setup...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>Zoom &amp;In</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Zoom &amp;Out</translation>
    </message>
    <message>
        <source>&amp;Best Fit</source>
        <translation>&amp;Best Fit</translation>
    </message>
    <message>
        <source>&amp;Actual Size</source>
        <translation>&amp;Actual Size</translation>
    </message>
    <message>
        <source>&amp;Show Objects</source>
        <translation>&amp;Show Objects</translation>
    </message>
    <message>
        <source>&amp;Operation</source>
        <translation>&amp;Operation</translation>
    </message>
    <message>
        <source>&amp;Center Distance Dimension...</source>
        <translation>&amp;Center Distance Dimension...</translation>
    </message>
    <message>
        <source>&amp;Tangent Dimension...</source>
        <translation>&amp;Tangent Dimension...</translation>
    </message>
    <message>
        <source>&amp;Setting</source>
        <translation>&amp;Setting</translation>
    </message>
    <message>
        <source>&amp;Parameter...</source>
        <translation>&amp;Parameter...</translation>
    </message>
    <message>
        <source>&amp;Tangent Setting...</source>
        <translation>&amp;Tangent Setting...</translation>
    </message>
    <message>
        <source>P&amp;rint Setting...</source>
        <translation>P&amp;rint Setting...</translation>
    </message>
    <message>
        <source>&amp;Results</source>
        <translation>&amp;Results</translation>
    </message>
    <message>
        <source>Size &amp;Distribution...</source>
        <translation>Size &amp;Distribution...</translation>
    </message>
</context>
<context>
    <name>IDD_DIMEN_PARADLG</name>
    <message>
        <source>Parameter</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Gray Window</source>
        <translation>Gray Window</translation>
    </message>
    <message>
        <source>Gray Minimum</source>
        <translation>Gray Minimum</translation>
    </message>
    <message>
        <source>Gray Maximum</source>
        <translation>Gray Maximum</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Area</translation>
    </message>
    <message>
        <source>Area Minimum</source>
        <translation>Area Minimum</translation>
    </message>
    <message>
        <source>Area Maximum</source>
        <translation>Area Maximum</translation>
    </message>
    <message>
        <source>Perimeter</source>
        <translation>Perimeter</translation>
    </message>
    <message>
        <source>Perimeter Minimum</source>
        <translation>Perimeter Minimum</translation>
    </message>
    <message>
        <source>Perimeter Maximum</source>
        <translation>Perimeter Maximum</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>DIMENCLR</source>
        <translation>Lines</translation>
    </message>
    <message>
        <source>NUMBERCLR</source>
        <translation>Labels</translation>
    </message>
    <message>
        <source>OBJECTCLR</source>
        <translation>Objects</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Font Name</source>
        <translation>Font Name</translation>
    </message>
    <message>
        <source>Font Size</source>
        <translation>Font Size</translation>
    </message>
    <message>
        <source>Font...</source>
        <translation>Font...</translation>
    </message>
    <message>
        <source>Unit:</source>
        <translation>Unit:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Halo around labels</source>
        <translation>Halo around labels</translation>
    </message>
    <message>
        <source>Move overlapping labels apart</source>
        <translation>Move overlapping labels apart</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Dark objects</source>
        <translation>Dark objects</translation>
    </message>
</context>
<context>
    <name>IDD_DIMEN_DLG</name>
    <message>
        <source>Tangent Setting</source>
        <translation>Tangent Setting</translation>
    </message>
    <message>
        <source>Tangent</source>
        <translation>Tangent</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>IDD_DIMEN_PRN</name>
    <message>
        <source>Print Setting</source>
        <translation>Print Setting</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Content:</source>
        <translation>Content:</translation>
    </message>
    <message>
        <source>Text</source>
        <extracomment>Group of the page's body text</extracomment>
        <translation>Text</translation>
    </message>
    <message>
        <source>Footer</source>
        <translation>Footer</translation>
    </message>
    <message>
        <source>Font...</source>
        <translation>Font...</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Export...</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Import...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>IDD_SAVEDLG</name>
    <message>
        <source>Save As</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>Option</translation>
    </message>
</context>
<context>
    <name>IDD_IMAGELIB_OPTIONS</name>
    <message>
        <source>PNG Options</source>
        <translation>PNG Options</translation>
    </message>
    <message>
        <source>JPEG Options</source>
        <translation>JPEG Options</translation>
    </message>
    <message>
        <source>TIFF Options</source>
        <translation>TIFF Options</translation>
    </message>
    <message>
        <source>Compression level (0-9):</source>
        <translation>Compression level (0-9):</translation>
    </message>
    <message>
        <source>Quality (1-100):</source>
        <translation>Quality (1-100):</translation>
    </message>
    <message>
        <source>Compression:</source>
        <translation>Compression:</translation>
    </message>
    <message>
        <source>None</source>
        <extracomment>TIFF compression: none</extracomment>
        <translation>None</translation>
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
        <translation>Add as a new page to an existing file</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
