// SPDX-License-Identifier: MIT
#include "segmentation/CParaDlg.h"

#include "common/MulDiv.h"
#include "common/QtConvert.h"
#include "i18n.h"
#include "segmentation/ColourButtonPainter.h"
#include "shell/Prompt.h"
#include "shell/UiText.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

using namespace ParameterControls;

QString FormatPoints(int32_t points) { return QString::asprintf("%d", points); }

// A maximum without a limit: the largest value, which its field shows as empty.
constexpr int32_t kNoLimit = std::numeric_limits<int32_t>::max();

}  // namespace

int32_t LabelFontPoints(const LogFontW& font, int32_t pixelsPerInch)
{
    // |INT_MIN| has no 32-bit value; such a height reads as the largest one.
    const int32_t magnitude = font.height == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max()
                                                                                 : std::abs(font.height);
    // Only the size of the height counts, not its sign: −16 at 96 pixels per inch gives 16 × 72 /
    // 96 = 12 points.
    return MulDiv(magnitude, 72, pixelsPerInch);
}

int32_t ChosenFontPoints(int32_t tenthsOfPoint)
{
    const float points = static_cast<float>(tenthsOfPoint) / 10.0f;
    // Halves round up for positive sizes: 105 tenths become 10.5 + 0.5 = 11, while 104 become 10.9
    // and are cut to 10.
    return static_cast<int32_t>(static_cast<double>(points) + 0.5);
}

CParaDlg::CParaDlg(QWidget* parent)
    : CDllDlg(kTemplateId, parent), highlightColour(FromQColor(QGuiApplication::palette().color(QPalette::Light))),
      shadowColour(FromQColor(QGuiApplication::palette().color(QPalette::Dark)))
{
}

CParaDlg::~CParaDlg() = default;

// Moves values from the controls to the members when `save` is true, and the other way when false.
// A number field that fails ends the exchange with false; the members handled before it already
// hold their new values, so the order of the calls matters to a caller that goes on after a
// failure.
bool CParaDlg::DoDataExchange(bool save)
{
    if (auto* halo = Control<QCheckBox>(kHaloCheck)) {
        if (save) labelHalo = halo->isChecked();
        else halo->setChecked(labelHalo);
    }
    if (auto* place = Control<QCheckBox>(kPlaceLabelsCheck)) {
        if (save) placeLabels = place->isChecked();
        else place->setChecked(placeLabels);
    }
    if (!ExchangeInt(save, kGrayMinimumEdit, limits_.grayMin)) return false;
    if (!ExchangeMaximum(save, kPerimeterMaximumEdit, limits_.perimeterMax)) return false;
    if (!ExchangeInt(save, kGrayMaximumEdit, limits_.grayMax)) return false;
    ExchangeText(save, kFontNameEdit, fontName);
    ExchangeText(save, kFontSizeEdit, fontSize);
    if (!ExchangeInt(save, kPerimeterMinimumEdit, limits_.perimeterMin)) return false;
    if (!ExchangeMaximum(save, kAreaMaximumEdit, limits_.areaMax)) return false;
    return ExchangeInt(save, kAreaMinimumEdit, limits_.areaMin);
}

// An empty field is no limit, and no limit shows as an empty field.
bool CParaDlg::ExchangeMaximum(bool save, int id, int32_t& value)
{
    auto* edit = Control<QLineEdit>(id);
    if (!edit) return true;
    // Tested before ExchangeInt, so that a field that is empty or holds only blanks becomes the
    // largest value and is not read as a number.
    if (save && edit->text().trimmed().isEmpty()) {
        value = kNoLimit;
        return true;
    }
    // The largest value itself stands for no limit, so the two can't be told apart when shown.
    if (!save && value == kNoLimit) {
        edit->clear();
        return true;
    }
    return ExchangeInt(save, id, value);
}

bool CParaDlg::OnInitDialog()
{
    CDllDlg::OnInitDialog();
    i18n_dialog(Window(), u"IDD_DIMEN_PARADLG");

    // Both texts are derived from labelFont, replacing what the caller put in them. labelFont and
    // pixelsPerInch must therefore be set before the dialog opens, and this must come before the
    // exchange that shows the texts.
    fontName = ToQString(labelFont.FaceName());
    fontSize = FormatPoints(LabelFontPoints(labelFont, pixelsPerInch));
    DoDataExchange(false);
    // A text missing from the language table falls back to the English one given here.
    auto text = [](const char16_t* key, const char* fallback) {
        const QString t = UiText(key);
        return t.isEmpty() ? QString::fromUtf8(fallback) : t;
    };
    for (int id : {kAreaMaximumEdit, kPerimeterMaximumEdit})
        if (auto* edit = Control<QLineEdit>(id)) {
            edit->setPlaceholderText(text(u"ids_dimen_nolimit", "no limit"));
            edit->setToolTip(text(u"ids_dimen_nolimit_tip", "Leave empty for no limit"));
        }

    // A stored choice outside the list leaves the box without a selection.
    if (auto* units = Control<QComboBox>(kUnitCombo)) {
        // Selected before the signal is connected, so showing the stored unit doesn't run
        // OnUnitChanged.
        units->setCurrentIndex(unitChoice);
        QObject::connect(units, qOverload<int>(&QComboBox::currentIndexChanged), Window(),
                         [this](int index) { OnUnitChanged(index); });
    }
    if (auto* button = Control<QPushButton>(kDimensionColourButton)) {
        // The painter is a child of the button and is deleted with it. It keeps a pointer to the
        // colour member, which it reads at each paint, but copies of the two frame colours, so
        // changing those later has no effect on it.
        new ColourButtonPainter(button, &dimensionColour, highlightColour, shadowColour);
        QObject::connect(button, &QPushButton::clicked, Window(),
                         [this] { OnChooseColour(kDimensionColourButton, dimensionColour); });
    }
    if (auto* button = Control<QPushButton>(kNumberColourButton)) {
        new ColourButtonPainter(button, &numberColour, highlightColour, shadowColour);
        QObject::connect(button, &QPushButton::clicked, Window(),
                         [this] { OnChooseColour(kNumberColourButton, numberColour); });
    }
    if (auto* button = Control<QPushButton>(kObjectColourButton)) {
        new ColourButtonPainter(button, &objectColour, highlightColour, shadowColour);
        QObject::connect(button, &QPushButton::clicked, Window(),
                         [this] { OnChooseColour(kObjectColourButton, objectColour); });
    }
    if (auto* button = Control<QPushButton>(kFontButton))
        QObject::connect(button, &QPushButton::clicked, Window(), [this] { OnChooseFont(); });
    if (auto* button = Control<QPushButton>(kAutoButton)) {
        // Checked once, here: automaticWindow has to be set before the dialog opens for the button
        // to become usable.
        button->setEnabled(static_cast<bool>(automaticWindow));
        QObject::connect(button, &QPushButton::clicked, Window(), [this] { OnAutomaticWindow(); });
    }
    // Ticking or unticking "Dark objects" asks for the other side of the threshold at once.
    if (auto* box = Control<QCheckBox>(kDarkObjectsBox))
        QObject::connect(box, &QCheckBox::toggled, Window(), [this] { OnAutomaticWindow(); });
    return true;
}

// Only fills the two gray fields; OK applies them as any typed value.
void CParaDlg::OnAutomaticWindow()
{
    if (!automaticWindow) return;
    const auto* dark = Control<QCheckBox>(kDarkObjectsBox);
    // Without the check box the window for bright objects is asked for.
    const auto window = automaticWindow(dark && dark->isChecked());
    // When no window can be found, both fields keep what they show.
    if (!window) return;
    if (auto* edit = Control<QLineEdit>(kGrayMinimumEdit)) edit->setText(QString::number(window->first));
    if (auto* edit = Control<QLineEdit>(kGrayMaximumEdit)) edit->setText(QString::number(window->second));
}

void CParaDlg::OnUnitChanged(int index)
{
    // An index of −1 means no selection and leaves the stored unit as it is.
    if (index >= 0) unitChoice = index;
}

void CParaDlg::OnChooseColour(int buttonId, ColorRef& colour)
{
    QColor chosen(Qt::black);  // the colour dialog always opens on black
    if (!CurrentPrompt().ChooseColor(Window(), chosen)) return;
    // `colour` is the very member the button's painter points to, so it has to be assigned before
    // the repaint requested below. Cancelling the colour dialog returns earlier and changes
    // nothing.
    colour = FromQColor(chosen);
    if (QWidget* button = ControlWidget(buttonId)) button->update();
}

void CParaDlg::OnChooseFont()
{
    QFont font = ToQFont(labelFont);
    if (!CurrentPrompt().ChooseFont(nullptr, font, false)) return;

    // The size in tenths of a point as a font dialog reports it.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF()
                          : pixelsPerInch > 0   ? font.pixelSize() * 72.0 / pixelsPerInch
                                                : 0.0;
    // A font sized in pixels has no positive point size, so it is converted above: 16 pixels at 96
    // per inch are 12 points, hence 120 tenths. Without a resolution the size becomes 0.
    const auto tenths = static_cast<int32_t>(std::lround(points * 10.0));

    labelFont = FromQFont(font, pixelsPerInch, kDefaultCharSet);
    // Taken from the size chosen in the font dialog, not from labelFont's height as in
    // OnInitDialog. The name comes from labelFont, so it must be read after the conversion above.
    fontSize = FormatPoints(ChosenFontPoints(tenths));
    fontName = ToQString(labelFont.FaceName());
    // Only the two font fields: limits typed but not yet confirmed stay as typed.
    ExchangeText(false, kFontNameEdit, fontName);
    // With `false` the text goes from member to field; a full DoDataExchange(false) would also
    // overwrite the limit fields with the stored limits.
    ExchangeText(false, kFontSizeEdit, fontSize);
}
