#include "app/main_form.h"

bool MainForm::Create(CreatedRoutine created) {
    if (form_.Handle()) return false;
    form_.SetControlsRoutine([this](Form& form) {
        // Hidden until its page shows (the created event hides it first thing anyway): the control
        // itself is made only then.
        browser_.SetVisible(false);
        browser_.Create(form.Handle(), kBrowserBounds.left, kBrowserBounds.top,
                        kBrowserBounds.right - kBrowserBounds.left, kBrowserBounds.bottom - kBrowserBounds.top);
    });
    form_.SetCreatedHandler([this, created = std::move(created)](Form&) {
        if (created) created(*this);
    });
    // The main form is the program: without it there is nothing left to run.
    form_.SetDestroyingHandler([](Form&) { PostQuitMessage(0); });
    FormDescription description;
    description.left = kMainFormBounds.left;
    description.top = kMainFormBounds.top;
    description.width = kMainFormBounds.right - kMainFormBounds.left;
    description.height = kMainFormBounds.bottom - kMainFormBounds.top;
    return form_.Create(description);
}
