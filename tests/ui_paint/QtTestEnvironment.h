// SPDX-License-Identifier: MIT
#pragma once
// One QApplication for the whole test program, made before the first test and destroyed after
// the last; the tests run on the offscreen platform.
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

class QtTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[16] = "ui_paint_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

// Registers the environment once however many test files ask for it.
inline bool UseQtTestEnvironment()
{
    static const bool registered = (::testing::AddGlobalTestEnvironment(new QtTestEnvironment), true);
    return registered;
}
