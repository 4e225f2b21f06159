#pragma once
// The invoice form's one question: whether to store an invoice typed and not
// stored before it goes, or to replace a file. Tests answer it.

#include <QString>

#include <functional>

namespace velmora {

enum class Answer { Yes, No, Cancel };

// Asks with Yes and No, and Cancel when the caller can still stay.
Answer ask(const QString &question, bool canCancel);

// Tests: every question goes here instead of a box; nullptr restores the box.
void answerQuestionsWith(std::function<Answer(const QString &)> answer);

} // namespace velmora
