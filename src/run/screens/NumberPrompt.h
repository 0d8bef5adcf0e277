#pragma once

class QDialog;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QString;
class QVBoxLayout;

namespace velmora::ui {
class Prompt;
class TypedForm;
}

namespace velmora::run {

// The run screen's small prompts for one number: a bold heading over a labelled box that takes
// digits only, and OK and Cancel at the bottom right.
struct NumberPromptParts {
    QVBoxLayout* layout = nullptr;
    QLabel* heading = nullptr;
    QHBoxLayout* row = nullptr; // the label and the box; a prompt may add to it
    QLabel* label = nullptr;
    QLineEdit* box = nullptr;
    // The prompt's typing: the box is one of its fields; OK refusing what it holds returns to it.
    ui::TypedForm* typing = nullptr;
};

// Lays out the heading and the box of at most `digits` digits; the objects carry the names given.
NumberPromptParts BuildNumberPrompt(QDialog& dialog, ui::Prompt& prompt, const QString& headingName,
                                    const QString& labelName, const QString& boxName, int digits);

// Adds OK (the default button) and Cancel, which rejects the dialog, below what is laid out.
QPushButton* AddPromptButtons(QDialog& dialog, QVBoxLayout* layout);

} // namespace velmora::run
