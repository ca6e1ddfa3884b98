// SPDX-License-Identifier: MIT
#pragma once
// One QApplication for the widget tests of an executable.
#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

class QtAppEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "dimen-test";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};
