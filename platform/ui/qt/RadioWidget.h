#pragma once
// A radio button grouped the classic way: its group runs from the control with the group-start
// flag to the next one, in creation order. A user click checks it and clears the others of the
// group, and notifies even when it was already checked; code may clear every radio. A click
// anywhere in its rectangle counts, not only on the mark and the caption's text. The arrow keys
// move to the next or previous radio of the group that can take the focus (round the group) and
// choose it as a click does.

#include <QRadioButton>

namespace kv::ui {

class RadioWidget final : public QRadioButton {
public:
    explicit RadioWidget(QWidget* parent);

protected:
    void nextCheckState() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
};

}  // namespace kv::ui
