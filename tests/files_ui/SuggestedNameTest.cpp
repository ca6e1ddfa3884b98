// SPDX-License-Identifier: MIT
// The file names the save dialogs suggest: the image's name with each file's own
// ending, from the file the window last read or wrote, else from the file the host
// read the image from; none for an image without a name. Export Image File's
// dialog has a title of its own.
#include "support/QtApplication.h"

#include <gtest/gtest.h>

#include "common/QtConvert.h"
#include "measures/ResultsDock.h"
#include "measures/SizeDistribution.h"
#include "support/ScriptedPrompt.h"
#include "document/CommandIds.h"
#include "shell/SuggestedName.h"
#include "shell/UiText.h"

#include "ExportFixture.h"
#include "ScriptedSaveDialog.h"

namespace {

[[maybe_unused]] const bool g_qt = UseQtApplication();

class SuggestedNameTest : public ExportFrameFixture {
protected:
    void SetUp() override
    {
        ExportFrameFixture::SetUp();
        Show(MakeGrayImage(32, 30, ThreeSquares()));
        document.dimensions.StartChain();  // Export Image File is enabled by it
        View().SetFlag(kMeasurementsChanged, true);
    }
    // The names the four dialogs suggest, in the order Save Measurement, Export Image
    // File, Export CSV, the histogram's Save.
    std::vector<std::string> Suggestions()
    {
        ScriptedPrompt prompt;
        ScriptedSaveDialog saveDialog;
        frame->RunCommand(kCmdSaveMeasurement);
        frame->RunCommand(kCmdExportImage);
        ResultsDock dock(View());
        dock.ExportCsv();
        SizeDistributionDialog sizes(View(), nullptr);
        sizes.Save();
        std::vector<std::string> names;
        if (prompt.fileRequests.size() != 3 || saveDialog.requests.size() != 1) {
            ADD_FAILURE() << "a dialog did not open";
            return names;
        }
        names.push_back(prompt.fileRequests[0].initialName.toStdString());
        names.push_back(saveDialog.requests[0].initialName.toStdString());
        names.push_back(prompt.fileRequests[1].initialName.toStdString());
        names.push_back(prompt.fileRequests[2].initialName.toStdString());
        EXPECT_EQ(saveDialog.requests[0].caption, UiText(u"ids_dimen_exportimage")) << "not \"Save As\"";
        return names;
    }
};

TEST_F(SuggestedNameTest, EachDialogSuggestsTheImagesNameWithItsOwnEnding)
{
    EXPECT_EQ(Suggestions(), (std::vector<std::string>{"", "", "", ""})) << "the host's image has no name";

    auto origin = std::make_unique<ImageOrigin>();
    origin->fileName = u"/lab/run 3/cells.day2.tif";
    document.SetOrigin(std::move(origin));
    EXPECT_EQ(Suggestions(), (std::vector<std::string>{"cells.day2.msf", "cells.day2-measured.png", "cells.day2.csv",
                                                       "cells.day2-sizes.png"}))
        << "the host's file";

    View().SetMeasurementPath(QStringLiteral("/lab/sample 7.msf"));
    EXPECT_EQ(Suggestions(),
              (std::vector<std::string>{"sample 7.msf", "sample 7-measured.png", "sample 7.csv", "sample 7-sizes.png"}))
        << "the measurement file last read or written comes first";
}

}  // namespace
