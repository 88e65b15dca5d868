#pragma once

#include <QtTest>
#include <memory>

#include "engine/digitizing_state.h"
#include "ui/credits_window/t_form_cred.h"
#include "ui/main_window/t_form1.h"

namespace trazel::test {

// A new main window, shown and on screen when this returns, with the digitizing state of a
// program just started; given `credits`, also the credits window beside it, hidden, as
// start-up makes it.
inline void show_new_main_window(std::unique_ptr<TForm1>& form,
                                 std::unique_ptr<TFormCred>* credits = nullptr) {
  digitizing_state() = DigitizingState{};
  form = std::make_unique<TForm1>();
  if (credits != nullptr) {
    *credits = std::make_unique<TFormCred>(form.get());
    form->set_credits_window(credits->get());
  }
  form->show();
  QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}

}  // namespace trazel::test
