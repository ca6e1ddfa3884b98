// SPDX-License-Identifier: MIT
#include "entry/UiThread.h"

#include "entry/CPibThread.h"

#include <QtCore/QLibraryInfo>
#include <QtCore/QLocale>
#include <QtCore/QTranslator>
#include <QtWidgets/QApplication>

#include "shell/UiText.h"

#include <atomic>
#include <pthread.h>
#include <system_error>

namespace {

// The thread object while it exists, for the unload's first step below.
std::atomic<UiThread*> g_instance{nullptr};

// A child of fork has only the thread that forked: the user-interface thread
// is not there to stop, and its mutex may have been copied locked.
std::atomic<bool> g_forkedChild{false};
void AfterForkInChild() { g_forkedChild.store(true); }

// At unload this runs before any static object of the library is destroyed
// (the library's static destructors run last among its finalisers): a window
// that is still open closes while the command table, the module's state and
// the rest that its clean-up reaches still exist. At exit it finds the thread
// stopped already.
__attribute__((destructor)) void StopBeforeTheStaticsGo()
{
    if (UiThread* thread = g_instance.load()) thread->Stop();
}

}  // namespace

UiThread& UiThread::Instance()
{
    static UiThread thread;
    return thread;
}

UiThread::UiThread()
{
    g_instance.store(this);
    ::pthread_atfork(nullptr, nullptr, &AfterForkInChild);  // dropped again when the library is unloaded
}

UiThread::~UiThread()
{
    Stop();
    g_instance.store(nullptr);
}

void UiThread::Stop()
{
    if (g_forkedChild.load()) {
        if (thread_.joinable()) new std::thread(std::move(thread_));  // let go, never joined
        return;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    // A host that exits from its window-closed call runs this on the thread itself, which can't join itself.
    if (!thread_.joinable() || thread_.get_id() == std::this_thread::get_id()) return;
    stop_ = true;
    // Ends the window's event loop and every dialog's loop inside it; the run
    // then ends as after a close, and its destruction closes the frame.
    if (running_ && app_)
        QMetaObject::invokeMethod(
            app_, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    lock.unlock();
    wake_.notify_all();
    thread_.join();
}

bool UiThread::Stopping()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return stop_;
}

bool UiThread::Start(CPibThread* run)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (stop_) return false;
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
    const QLocale language(UiText(u"ids_dimen_language"));
    QTranslator qtTexts;
    if (qtTexts.load(language, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    // Numbers are written as the window's language writes them (its decimal
    // separator); the system's own locale stays where it speaks that language.
    if (QLocale::system().language() != language.language()) QLocale::setDefault(language);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        app_ = &app;
    }

    for (;;) {
        CPibThread* run = nullptr;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || pending_ != nullptr; });
            run = pending_;
            pending_ = nullptr;
            running_ = run && !stop_;
        }
        if (!running_) {
            // A host that leaves before its window was made gets none: the run
            // only gives its block back.
            delete run;
            break;
        }
        Execute(run);
        std::lock_guard<std::mutex> lock(mutex_);
        running_ = false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    app_ = nullptr;
}

void UiThread::Execute(CPibThread* run)
{
    // A stop that came while the window was being made ends it before its loop starts.
    if (run->InitInstance() && !Stopping()) QApplication::exec();
    if (!Stopping()) run->ExitInstance();
    delete run;
}
