// SPDX-License-Identifier: MIT
#pragma once
#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "common/ColorRef.h"
#include "common/LogFontW.h"
#include "document/ObjectModel.h"
#include "shell/CDllDlg.h"

class QPushButton;

// The Parameter dialog's controls, by their ids in its template.
namespace ParameterControls {
constexpr int kGrayMinimumEdit = 1057;
constexpr int kGrayMaximumEdit = 1059;
constexpr int kAutoButton = 1080;
constexpr int kDarkObjectsBox = 1081;
constexpr int kAreaMinimumEdit = 1061;
constexpr int kAreaMaximumEdit = 1063;
constexpr int kPerimeterMinimumEdit = 1064;
constexpr int kPerimeterMaximumEdit = 1065;
constexpr int kFontNameEdit = 1068;
constexpr int kFontSizeEdit = 1069;
constexpr int kFontButton = 1070;
constexpr int kDimensionColourButton = 1066;
constexpr int kNumberColourButton = 1053;
constexpr int kUnitCombo = 1067;
constexpr int kHaloCheck = 1072;
constexpr int kPlaceLabelsCheck = 1090;
constexpr int kObjectColourButton = 1075;
}  // namespace ParameterControls

// The Parameter dialog: the six segmentation limits and the colours, unit and
// font of the measurement labels. It edits copies; OnParameter applies them. An
// empty Area Maximum or Perimeter Maximum field is no limit (the largest value).
class CParaDlg : public CDllDlg {
public:
    static constexpr int kTemplateId = 1056;

    explicit CParaDlg(QWidget* parent = nullptr);
    ~CParaDlg() override;

    // The six limits, shown and read back as one value.
    void SetValues(const SegmentationParams& limits) { limits_ = limits; }
    const SegmentationParams& Values() const { return limits_; }

    QString fontName;
    QString fontSize;
    LogFontW labelFont;
    ColorRef dimensionColour = 0;
    ColorRef numberColour = 0;
    ColorRef objectColour = 0;     // the outlines and numbers of the found objects on screen
    ColorRef highlightColour = 0;  // the 3-D frame's top and left
    ColorRef shadowColour = 0;     // the 3-D frame's bottom and right
    int32_t unitChoice = 0;        // 0 um, 1 mm, 2 cm, 3 m
    bool labelHalo = true;         // labels drawn with a contrasting halo
    bool placeLabels = true;       // labels moved apart where they would overlap
    int32_t pixelsPerInch = 0;     // of the view's screen
    // The gray window for bright (false) or dark (true) objects that the Auto button
    // fills in, or none; unset, the button is disabled.
    std::function<std::optional<std::pair<int32_t, int32_t>>(bool dark)> automaticWindow;

private:
    SegmentationParams limits_;

protected:
    bool DoDataExchange(bool save) override;
    bool OnInitDialog() override;

private:
    // A maximum's field; empty means no limit, the largest value.
    bool ExchangeMaximum(bool save, int id, int32_t& value);
    void OnUnitChanged(int index);
    void OnChooseColour(int buttonId, ColorRef& colour);
    void OnChooseFont();
    void OnAutomaticWindow();
};

// The size in points shown for a label font: |height| × 72 / pixels per inch, rounded.
int32_t LabelFontPoints(const LogFontW& font, int32_t pixelsPerInch);
// The size shown for a font dialog's choice given in tenths of a point:
// tenths / 10 in single precision, widened, plus 0.5, truncated.
int32_t ChosenFontPoints(int32_t tenthsOfPoint);
