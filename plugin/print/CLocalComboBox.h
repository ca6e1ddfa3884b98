// SPDX-License-Identifier: MIT
#pragma once
#include <QtWidgets/QComboBox>

// The preview's zoom box: an editable combo box that reports its text when its
// list closes and when Enter or Escape is pressed in it (the key is swallowed
// and the keyboard focus taken away).
class CLocalComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit CLocalComboBox(QWidget* parent = nullptr);
    void hidePopup() override;

signals:
    void TextReported();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Report();
};
