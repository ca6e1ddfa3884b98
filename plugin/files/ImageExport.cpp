// SPDX-License-Identifier: MIT
#include "files/ImageExport.h"

#include "shell/SuggestedName.h"
#include "shell/UiText.h"

#include "common/Localized.h"
#include "common/QtConvert.h"
#include "files/CSaveDlg.h"
#include "files/Render.h"
#include "shared/DibHeader.h"
#include "shell/CDllDlg.h"
#include "document/MeasurementView.h"
#include "shell/Prompt.h"

#include <array>
#include <cstdlib>
#include <cstring>

namespace {

// Saves pictures through the codec library, either the view's image or a rendering with its
// measurements. ListSaveTypes asks the library which formats fit the bitmap, ChooseSaveTarget
// offers them and packs the answer into a record, and SaveBitmap writes the file and reports a
// failure. RenderAndSave and OnSaveAs run these steps in that order; the record must be filled
// before SaveBitmap gets it.
constexpr uint32_t kFormatsTried = 16;
constexpr size_t kClrUsedOffset = 32;

const char16_t* DisplayName(const void* info)
{
    const char16_t* name = nullptr;
    // The name pointer lies at a byte offset in an untyped block, so it is copied out instead of
    // read through a cast, which would need proper alignment.
    std::memcpy(&name, static_cast<const uint8_t*>(info) + kImageLibInfoNameOffset, sizeof name);
    return name ? name : u"";
}

// The colours-used count a palette bitmap must state for the codecs: its full table.
void StateColoursUsed(ImageBlock& bitmap)
{
    if (!bitmap.data || bitmap.length < DibHeader::kSize) return;
    DibHeader header = DibHeader::Read(bitmap.data);
    // A count that is already stated is left alone, even if it is smaller than the full table.
    if (header.clrUsed != 0) return;
    uint32_t colours = 0;
    switch (header.bitCount) {
    case 1: colours = 2; break;
    case 4: colours = 16; break;
    case 8: colours = 256; break;
    default: return;
    }
    // The field is stored lowest byte first in bytes 32 to 35 of the header: 256 becomes 00 01 00
    // 00.
    for (int i = 0; i < 4; ++i) bitmap.data[kClrUsedOffset + i] = static_cast<uint8_t>(colours >> (8 * i));
}

QString FileNameOf(const QString& path)
{
    // A path without a slash gives an empty name, not the whole path.
    const int slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.mid(slash + 1);
}

}  // namespace

std::vector<SaveType> ListSaveTypes(const void* bitmap)
{
    std::vector<SaveType> types;
    const ImageLibExtEntry* table = ImageLib_ExtFmt();
    for (uint32_t format = 0; format < kFormatsTried; ++format) {
        std::array<uint8_t, kImageLibRecordSize> scratch{};
        // The record starts with the format number, lowest byte first; the rest stays zero for the
        // query.
        for (int i = 0; i < 4; ++i) scratch[size_t(i)] = static_cast<uint8_t>(format >> (8 * i));
        if (!ImageLib_CanSave(bitmap, scratch.data())) continue;
        const void* info = ImageLib_GetFmtInfo(format);
        if (!info) continue;
        SaveType type;
        type.format = format;
        // An entry with a null extension ends the table. One format can have several entries, and
        // they are gathered in table order.
        for (const ImageLibExtEntry* e = table; e && e->extension; ++e) {
            if (e->format != format) continue;
            if (!type.patterns.empty()) type.patterns += u';';
            type.patterns += u"*.";
            type.patterns += e->extension;
        }
        // With the name "JPEG" and the extensions jpg and jpeg this gives "JPEG (*.jpg;*.jpeg)".
        type.description = std::u16string(DisplayName(info)) + u" (" + type.patterns + u")";
        types.push_back(std::move(type));
    }
    return types;
}

bool SaveBitmap(const QString& path, ImageBlock& bitmap, uint8_t* record)
{
    // This writes into the caller's bitmap, and does so even when the path is refused on the next
    // line.
    StateColoursUsed(bitmap);
    if (!path.contains(u'.')) return false;
    const std::u16string path16 = ToU16(path);
    if (ImageLib_Save(path16.c_str(), bitmap.data, record)) return true;

    // A null record can't carry a reason, so the message without one is used.
    const std::u16string reason = record ? RecordFailureText(record) : std::u16string();
    const std::u16string text = reason.empty() ? LocalFormat(u"ids_halvaro_savefilefail2", {path16})
                                               : LocalFormat(u"ids_halvaro_savefilefail1", {path16, reason});
    CurrentPrompt().Message(DialogOwnerWindow(), ToQString(text), Prompt::Warning, Prompt::Ok);
    return false;
}

bool ChooseSaveTarget(const ImageBlock& bitmap, const QString& initialName, QString& outPath, uint8_t* record540,
                      const QString& caption)
{
    // Cleared before the dialog runs, so after a cancel the record is all zero while `outPath`
    // keeps its old value.
    std::memset(record540, 0, kImageLibRecordSize);
    SaveDialogRequest request;
    request.initialName = initialName;
    request.caption = caption;
    request.types = ListSaveTypes(bitmap.data);
    SaveDialogAnswer answer;
    if (!CurrentSaveDialog().Run(DialogOwnerWindow(), request, answer)) return false;
    PackSaveRecord(record540, answer.format, answer.options);
    outPath = answer.path;
    return true;
}

bool RenderAndSave(const MeasurementView& view, const QString* path)
{
    ImageBlock rendered = RenderView(view);
    if (!rendered) return false;
    bool saved = false;
    if (path) {
        // With no record, the extension of the path decides the format.
        saved = SaveBitmap(*path, rendered, nullptr);
    } else {
        std::array<uint8_t, kImageLibRecordSize> record{};
        QString chosen;
        // The image's name, marked as the measured picture: the image itself is not to be replaced.
        if (ChooseSaveTarget(rendered, SuggestedFileName(view, QStringLiteral("-measured.png")), chosen, record.data(),
                             UiText(u"ids_dimen_exportimage")))
            saved = SaveBitmap(chosen, rendered, record.data());
    }
    // The rendered block belongs to this function. Saved, failed and cancelled all come through
    // here, so an early return added above would leak it.
    ReleaseImageBlock(rendered);
    return saved;
}

void OnExportImage(MeasurementView& view) { RenderAndSave(view, nullptr); }

void OnSaveAs(MeasurementView& view)
{
    if (!view.HasImage()) return;
    // This block comes from the view and isn't released here, unlike the rendered one in
    // RenderAndSave.
    ImageBlock block = view.ViewBlock();
    std::array<uint8_t, kImageLibRecordSize> record{};
    QString chosen;
    if (!ChooseSaveTarget(block, FileNameOf(view.ImagePath()), chosen, record.data())) return;
    // The view takes the new path only after a successful save; a cancel or a failure leaves it
    // with the old one.
    if (SaveBitmap(chosen, block, record.data())) view.SetImagePath(chosen);
}
