// SPDX-License-Identifier: MIT
#pragma once
#include "ModalDriver.h"

#include <gtest/gtest.h>

#include "segmentation/CParaDlg.h"

#include <QtWidgets/QComboBox>

// What the open Parameter dialog shows: the six limits as typed, the label
// font and the unit chosen.
struct ParameterFields {
    // The eight texts share one type and are filled by position, so two limits given in the wrong
    // order still compile.
    const char* grayMinimum;
    const char* grayMaximum;
    const char* areaMinimum;
    const char* areaMaximum;
    const char* perimeterMinimum;
    const char* perimeterMaximum;
    const char* fontName;
    const char* fontSize;
    // The index of the combo's current entry, -1 when none is selected.
    int unit;
};

// Call it from a WhenModal callback, while the controls exist. It doesn't close the dialog, which
// is left to the caller, and a mismatch doesn't stop the checks after it.
inline void ExpectParameterFields(QDialog* d, const ParameterFields& expected)
{
    using namespace ParameterControls;
    EXPECT_EQ(TextOf(d, kGrayMinimumEdit), expected.grayMinimum);
    EXPECT_EQ(TextOf(d, kGrayMaximumEdit), expected.grayMaximum);
    EXPECT_EQ(TextOf(d, kAreaMinimumEdit), expected.areaMinimum);
    EXPECT_EQ(TextOf(d, kAreaMaximumEdit), expected.areaMaximum);
    EXPECT_EQ(TextOf(d, kPerimeterMinimumEdit), expected.perimeterMinimum);
    EXPECT_EQ(TextOf(d, kPerimeterMaximumEdit), expected.perimeterMaximum);
    EXPECT_EQ(TextOf(d, kFontNameEdit), expected.fontName);
    EXPECT_EQ(TextOf(d, kFontSizeEdit), expected.fontSize);
    EXPECT_EQ(ControlOf<QComboBox>(d, kUnitCombo)->currentIndex(), expected.unit);
}
