// SPDX-License-Identifier: MIT
// Opens the measurement window as the window's run does, on the display the
// environment names, and prints its frame's geometry once it shows covering its
// screen's free area (or after 20 s) and that free area: "x y width height <TAB> x y width height".
#include <QtCore/QElapsedTimer>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>

#include <cstdio>

#include "entry/PluginCommands.h"
#include "resources/Resources.h"
#include "support/TestBitmap.h"
#include "shell/CMainFrame.h"
#include "shell/OpenMaximized.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InitDimenResources();
    MeasurementDocument document{UniqueImageBlock(TestBitmap(64, 48).Release())};
    auto* frame = new CMainFrame(document, PluginCommands());
    if (!frame->Create()) return 1;
    OpenMaximized(*frame);
    const auto exposed = [frame] { return frame->windowHandle() && frame->windowHandle()->isExposed(); };
    const auto covers = [frame] { return frame->frameGeometry().contains(frame->screen()->availableGeometry()); };
    QElapsedTimer waited;
    waited.start();
    while (!(exposed() && covers()) && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!exposed()) {
        std::fprintf(stderr, "the window never showed\n");
        return 1;
    }
    const QRect shown = frame->frameGeometry();
    const QRect free = frame->screen()->availableGeometry();
    std::printf("%d %d %d %d\t%d %d %d %d\n", shown.x(), shown.y(), shown.width(), shown.height(), free.x(), free.y(),
                free.width(), free.height());
    delete frame;
    return 0;
}
