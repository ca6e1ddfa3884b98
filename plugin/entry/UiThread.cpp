// SPDX-License-Identifier: MIT
#include "entry/UiThread.h"

#include "entry/CPibThread.h"

#include <QtCore/QLibraryInfo>
#include <QtCore/QLocale>
#include <QtCore/QTranslator>
#include <QtWidgets/QApplication>

#include "ui/UiText.h"

#include <system_error>

UiThread& UiThread::Instance()
{
    static UiThread thread;
    return thread;
}

UiThread::~UiThread() { Stop(); }

void UiThread::Stop()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

bool UiThread::Start(CPibThread* run)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!thread_.joinable()) {
        try {
            thread_ = std::thread([this] { Main(); });
        } catch (const std::system_error&) {
            return false;
        }
    }
    pending_ = run;
    wake_.notify_all();
    return true;
}

void UiThread::Main()
{
    static int argc = 1;
    static char name[] = "dimen";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt's own dialogs (files, colours, fonts, printing, message box buttons)
    // speak the language of the plug-in's catalogue.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(UiText(u"ids_dimen_language")), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    for (;;) {
        CPibThread* run = nullptr;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || pending_ != nullptr; });
            if (pending_ == nullptr) break;  // asked to stop, and no window waits
            run = pending_;
            pending_ = nullptr;
        }
        Execute(run);
    }
}

void UiThread::Execute(CPibThread* run)
{
    if (run->InitInstance()) QApplication::exec();
    run->ExitInstance();
    delete run;
}
