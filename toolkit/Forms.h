#pragma once

#include "AboveTheRules.h"

#include <memory>
#include <string>
#include <vector>

#include "Form.h"

class QApplication;

// The application object: owns Qt's application and the windows it creates.
class TApplication {
public:
    TApplication();
    ~TApplication();

    void Initialize();
    template <class Form>
    void CreateForm(Form*& reference) {
        auto form = std::make_unique<Form>();
        reference = form.get();  // set before the creation handler runs
        Adopt(std::move(form));
    }
    // Shows the main window and delivers events until it is closed.
    void Run();

    // The program file's name without its folder and from its first dot on,
    // every character after the first in lower case.
    std::string Title() const;
    TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }
    // Closes and destroys every window, for a caller that runs its own loop.
    void DestroyForms();

private:
    void Adopt(std::unique_ptr<TForm> form);

    std::unique_ptr<QApplication> qt_;
    std::vector<std::unique_ptr<TForm>> forms_;
};

extern TApplication* Application;
