// SPDX-License-Identifier: MIT
// iopt_Dlg: opens the options dialogs' module from this library's folder on first use.
#include <dlfcn.h>

#include <string>

#include "ImageLib.h"
#include "OptionsDialogModule.h"
#include "shared/ModuleFolder.h"

namespace {

// Null when the module can't be opened: the value then stays as it is.
ImageLibOptionsDialog OptionsDialog()
{
    static const ImageLibOptionsDialog run = []() -> ImageLibOptionsDialog {
        void* module = dlopen((ModuleFolder(reinterpret_cast<void*>(&iopt_Dlg)) + "/" IMAGELIB_DIALOGS_MODULE).c_str(),
                              RTLD_NOW | RTLD_LOCAL);
        return module ? reinterpret_cast<ImageLibOptionsDialog>(dlsym(module, "imagelib_options_dialog")) : nullptr;
    }();
    return run;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) uint8_t* iopt_Dlg(uint8_t* value, uint32_t format, void* owner, int)
{
    if (!value || !iopt_bDlg(format)) return value;
    if (ImageLibOptionsDialog run = OptionsDialog()) run(value, format, owner);
    return value;
}
