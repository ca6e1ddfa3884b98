// SPDX-License-Identifier: MIT
// libImageLibDialogs.so: the options dialogs of the formats (iopt_Dlg), small modal Qt dialogs
// over an options value, built with English texts that the host's localisation library
// translates in place (dialog key "IDD_IMAGELIB_OPTIONS"). libImageLib opens this module on
// the first iopt_Dlg, so that loading and saving images never loads Qt.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

#include <cstring>

#include "Formats.h"
#include "ImageLib.h"
#include "OptionsDialogModule.h"
#include "i18n.h"

namespace imagelib {
namespace {

// A form of option fields above OK and Cancel.
class OptionsDialog : public QDialog {
public:
    // form_ starts without a parent; adding it to the dialog's own layout below hands it over, so
    // the dialog deletes it. Because it sits above the buttons, rows added later still appear over
    // OK and Cancel.
    OptionsDialog(QWidget* owner, const QString& title) : QDialog(owner), form_(new QFormLayout)
    {
        setWindowTitle(title);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        // The button texts are the catalogues' too, like every other text here.
        buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
        buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
        // These two connections decide what exec() returns, and so whether Run reports true.
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(form_);
        layout->addWidget(buttons);
    }

    QSpinBox* AddSpin(const char* name, const QString& label, int low, int high, int value)
    {
        auto* spin = new QSpinBox(this);
        spin->setObjectName(name);
        // The range goes first because a new spin box stops at 99: a quality of 100 set before it
        // would be cut to 99.
        spin->setRange(low, high);
        spin->setValue(value);
        form_->addRow(label, spin);
        return spin;
    }

    QComboBox* AddCombo(const char* name, const QString& label, const QStringList& items, int current)
    {
        auto* combo = new QComboBox(this);
        combo->setObjectName(name);
        combo->addItems(items);
        // An index outside the list selects the first item, so the box never starts empty and
        // currentIndex() cannot hand back -1 to be stored as a huge unsigned number.
        combo->setCurrentIndex(current >= 0 && current < items.size() ? current : 0);
        form_->addRow(label, combo);
        return combo;
    }

    QCheckBox* AddCheck(const char* name, const QString& text, bool checked)
    {
        auto* check = new QCheckBox(text, this);
        check->setObjectName(name);
        check->setChecked(checked);
        form_->addRow(check);
        return check;
    }

    // Shows the dialog, its texts translated first; true on OK.
    bool Run()
    {
        // Only texts that exist by now can be translated, so every field has to be added before
        // Run is called.
        i18n_dialog(this, u"IDD_IMAGELIB_OPTIONS");
        return exec() == QDialog::Accepted;
    }

private:
    QFormLayout* form_;
};

// Compares as unsigned, so a stored 4294967295 gives `high` instead of turning into -1; a quality
// of 0 becomes 1. `low` must not be negative.
int Clamped(uint32_t v, int low, int high) { return v < uint32_t(low) ? low : v > uint32_t(high) ? high : int(v); }

// Each branch fills the fields from the value and writes back only on OK; on Cancel, or for
// another format, the value stays as it was. The dialog owns the field widgets, so they are read
// before it leaves scope.
void RunDialog(OptionsValue& value, uint32_t format, QWidget* owner)
{
    if (format == kImageLibPng) {
        OptionsDialog dialog(owner, QStringLiteral("PNG Options"));
        QSpinBox* level = dialog.AddSpin("level", QStringLiteral("Compression level (0-9):"), 0, 9,
                                         Clamped(ReadPngOptions(value).level, 0, 9));
        if (dialog.Run()) WritePngOptions(value, {uint32_t(level->value())});
    } else if (format == kImageLibJpeg) {
        OptionsDialog dialog(owner, QStringLiteral("JPEG Options"));
        QSpinBox* quality = dialog.AddSpin("quality", QStringLiteral("Quality (1-100):"), 1, 100,
                                           Clamped(ReadJpegOptions(value).quality, 1, 100));
        if (dialog.Run()) WriteJpegOptions(value, {uint32_t(quality->value())});
    } else if (format == kImageLibTiff) {
        TiffOptions current = ReadTiffOptions(value);
        OptionsDialog dialog(owner, QStringLiteral("TIFF Options"));
        // The position in this list is the stored compression number: 0 None, 1 LZW, 2 Deflate.
        // Reordering the items would change what saved options mean.
        QComboBox* compression = dialog.AddCombo(
            "compression", QStringLiteral("Compression:"),
            {QStringLiteral("None"), QStringLiteral("LZW"), QStringLiteral("Deflate")}, int(current.compression));
        QCheckBox* append =
            dialog.AddCheck("append", QStringLiteral("Add as a new page to an existing file"), current.append);
        if (dialog.Run()) WriteTiffOptions(value, {uint32_t(compression->currentIndex()), append->isChecked()});
    }
}

}  // namespace
}  // namespace imagelib

extern "C" __attribute__((visibility("default"))) void imagelib_options_dialog(uint8_t* value, uint32_t format,
                                                                               void* owner)
{
    // Qt aborts the process when a widget is created without a QApplication.
    if (!qApp) return;
    imagelib::OptionsValue options;
    // `value` must point to at least options.size() bytes. They are copied back after Cancel too,
    // then unchanged.
    std::memcpy(options.data(), value, options.size());
    imagelib::RunDialog(options, format, static_cast<QWidget*>(owner));
    std::memcpy(value, options.data(), options.size());
}
