// Steps the designer's export and e-mail roads share: a button clicked as a user clicks it, and
// the answer to the questions of a mail run that wants no further mail.
#pragma once

#include "platform/Alert.h"

#include <QWidget>
#include <QtTest>

namespace jorv::test::mailroad {

inline void click(QWidget* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// Answers No to another mail, Yes to every other question.
inline int noFurtherMail(const platform::AlertRecord& record)
{
    return record.request.textKey == QLatin1String("IDS_CONFIRM_SENT")
        ? platform::Alert::AlternateReturn
        : platform::Alert::DefaultReturn;
}

} // namespace jorv::test::mailroad
