// SPDX-License-Identifier: MIT
#include "support/QtApplication.h"

#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "resources/Resources.h"

namespace {

// Ties a QApplication's life to the googletest run: UseQtApplication registers this environment,
// whose SetUp and TearDown the framework calls around all the tests.
class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // The 0 keeps a platform already chosen in the environment.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        if (!QApplication::instance()) app_ = std::make_unique<QApplication>(argc_, argv_);
        InitDimenResources();
    }
    void TearDown() override { app_.reset(); }

private:
    // QApplication refers to argc and argv throughout its life, so they are members declared
    // before app_ and outlive it.
    int argc_ = 1;
    char name_[8] = "tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

}  // namespace

bool UseQtApplication()
{
    // A static local is initialised once, so repeated calls add a single environment, which
    // googletest then owns.
    static const bool registered = (::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment), true);
    return registered;
}
