/*
 * Puts a question in a modal box and maps the button pressed to an answer, unless a function kept
 * in a shared slot answers instead.
 */
#include "invoices/StoreQuestion.h"

#include "platform/Dialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace velmora {

namespace {
std::function<Answer(const QString &)> &answerer()
{
    static std::function<Answer(const QString &)> answer;
    return answer;
}
} // namespace

Answer ask(const QString &question, bool canCancel)
{
    // The function gets the question without displayText applied and is not told canCancel.
    if (answerer())
        return answerer()(question);
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (canCancel)
        buttons |= QMessageBox::Cancel;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Velmora"), displayText(question), buttons,
                    QApplication::activeWindow());
    // Left to guess the format, Qt could render a question containing tags as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Cancel lands here; when it was not offered, any result but Yes counts as No.
    default:
        return canCancel ? Answer::Cancel : Answer::No;
    }
}

void answerQuestionsWith(std::function<Answer(const QString &)> answer)
{
    answerer() = std::move(answer);
}

} // namespace velmora
