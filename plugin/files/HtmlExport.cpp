// SPDX-License-Identifier: MIT
#include "files/HtmlExport.h"

#include "common/Localized.h"
#include "common/QtConvert.h"
#include "shared/SafeFileWriter.h"
#include "files/ImageExport.h"
#include "files/WriteFailure.h"
#include "shell/CDllDlg.h"
#include "shell/Prompt.h"
#include "shell/UiText.h"

// Qt
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

// Exports the view as a web page: OnExportHtml asks for a page name, copies the template there and
// renders the picture beside it. TemplateFolder finds the template next to the plug-in's module
// unless this variable, set through SetTemplateFolder, names another folder. CopyFileReplacing
// does the copying and reports failure as a code that the message text is made from.
QString g_templateFolder;

// The page refers to its picture by the fixed name "dimen.png", so another page's
// picture may lie there: it is replaced only after the question the page itself got.
// No ends the export before anything is written.
bool MayReplacePicture(const QString& picture)
{
    if (!QFileInfo::exists(picture)) return true;
    const QString text = ToQString(LocalFormat(u"ids_halvaro_savedlg_replace", {ToU16(picture)}));
    return CurrentPrompt().Message(DialogOwnerWindow(), text, Prompt::Warning, Prompt::YesNo) == Prompt::AnswerYes;
}

}  // namespace

QString TemplateFolder()
{
    if (!g_templateFolder.isEmpty()) return g_templateFolder;
    Dl_info info{};
    // dladdr names the module that contains the given address, so a function of this module serves
    // as the probe.
    if (!::dladdr(reinterpret_cast<void*>(&OnExportHtml), &info) || !info.dli_fname) return QString();
    const QString module = QStringFromPath(info.dli_fname);
    if (module.lastIndexOf(u'/') < 0) return QString();
    // A program started by a relative path reports that path; the folder is wanted whole.
    const QString absolute = QFileInfo(module).absoluteFilePath();
    // The slash stays at the end, because callers append the file name directly:
    // "/opt/app/plugin.so" gives "/opt/app/".
    return absolute.left(absolute.lastIndexOf(u'/') + 1);
}

void SetTemplateFolder(const QString& folder)
{
    g_templateFolder = folder;
    if (!g_templateFolder.isEmpty() && !g_templateFolder.endsWith(u'/')) g_templateFolder += u'/';
}

int CopyFileReplacing(const QString& from, const QString& to)
{
    // Opening a pipe for reading would wait for a writer; O_NONBLOCK returns at once, and the file
    // type check below then refuses it.
    const int in = ::open(PathFromQString(from).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0) return errno;
    struct stat source {};
    if (::fstat(in, &source) != 0 || !S_ISREG(source.st_mode)) {
        const int error = S_ISDIR(source.st_mode) ? EISDIR : SafeFileWriter::kNotRegularFile;
        ::close(in);
        return error;
    }
    // Copying a file onto itself leaves it as it is.
    if (IsSameFile(PathFromQString(from), PathFromQString(to))) {
        ::close(in);
        return 0;
    }
    SafeFileWriter out;
    if (const int error = out.Open(PathFromQString(to))) {
        ::close(in);
        return error;
    }
    std::vector<char> buffer(64 * 1024);
    int error = 0;
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        // A signal interrupted the read before any data came, so it is simply tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) error = errno;
        // Zero is the end of the file. A failed Write also leaves the loop, with `error` still 0,
        // so its reason has to come from Commit.
        if (got <= 0 || !out.Write(buffer.data(), static_cast<size_t>(got))) break;
    }
    ::close(in);
    // After a read error Commit isn't called, so an incomplete copy is never committed over the
    // target.
    if (error != 0) return error;
    return out.Commit();
}

void OnExportHtml(MeasurementView& view)
{
    const QString folder = TemplateFolder();
    if (folder.isEmpty()) return;
    const QString templatePath = folder + QStringLiteral("dimen.htm");

    Prompt::FileRequest request;
    request.save = true;
    request.defaultSuffix = QStringLiteral("htm");
    request.filter = LocalFileFilter(u"ids_dimen_filter_html", QStringLiteral("*.htm;*.html"));
    request.confirmOverwrite = true;
    request.caption = UiText(u"ids_dimen_exporthtml");
    const QString page = CurrentPrompt().ChooseFile(DialogOwnerWindow(), request);
    if (page.isEmpty()) return;
    const QString picture = page.left(page.lastIndexOf(u'/') + 1) + QStringLiteral("dimen.png");
    // The dialog confirmed only the page. Asking about the picture before the copy means that No
    // leaves both files untouched.
    if (!MayReplacePicture(picture)) return;

    const int error = CopyFileReplacing(templatePath, page);
    if (error != 0) {
        CurrentPrompt().Message(DialogOwnerWindow(),
                                ToQString(LocalFormat(u"ids_dimen_copyfail", {ToU16(page), WriteFailureReason(error)})),
                                Prompt::Error, Prompt::Ok);
        return;
    }
    // Giving a path skips the save dialog, and the format follows from ".png". If this step fails,
    // the page has already been written and stays.
    if (!RenderAndSave(view, &picture))
        CurrentPrompt().Message(DialogOwnerWindow(), ToQString(LocalText(u"ids_dimen_pngfail")), Prompt::Error,
                                Prompt::Ok);
}
