// SPDX-License-Identifier: MIT
#pragma once
// One QApplication for the whole test program, made before the first test.
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include "resources/Resources.h"

class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "tests";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) app_ = new QApplication(argc, argv);
        InitDimenResources();
    }
    void TearDown() override
    {
        delete app_;
        app_ = nullptr;
    }

private:
    QApplication* app_ = nullptr;
};
