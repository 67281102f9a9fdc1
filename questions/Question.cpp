/*
 * Starts a question with placeholder texts and hands its verdict to a bound callback.
 */
#include "questions/Question.h"

cQuestion::cQuestion() : Prompt("undefined"), Category("undefined") {}

void cQuestion::ReportAnswer() {
    // A question not yet asked, State 2, would report false just as a wrong answer does.
    if (Answer.IsSet()) Answer(State == 0);
}
