/*
 * Tristate is switched on to show grey and off again by the next click.
 */
#include "platform/ui/GreyableCheckBox.h"

namespace lm::ui {

void GreyableCheckBox::SetGrey() {
    setTristate(true);
    setCheckState(Qt::PartiallyChecked);
}

void GreyableCheckBox::nextCheckState() {
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    setTristate(false);
}

} // namespace lm::ui
