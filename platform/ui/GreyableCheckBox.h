#pragma once
// A check box that the program can grey (the selected objects differ in the value it stands
// for) while a click of the user only ever checks or unchecks it, as a VCL check box without
// AllowGrayed: grey and unchecked go to checked, checked goes to unchecked. clicked() then
// reports the state the box shows.
#include <QCheckBox>

namespace lm::ui {

class GreyableCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;
    // Shows the grey state (Qt's partially checked) without a click signal.
    void SetGrey();

protected:
    void nextCheckState() override;
};

} // namespace lm::ui
