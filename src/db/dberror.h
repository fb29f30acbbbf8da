#pragma once

#include "app/error.h"

#include <QSqlError>

namespace qm {

/// A failure of the database engine. Its message is the engine's own text
/// (for example SQLite's "no such table: unit"), as the user sees it.
class DbError : public Error
{
public:
    using Error::Error;

    /// Builds the error from a Qt SQL error, preferring the engine's text.
    static DbError from(const QSqlError &error, const QString &context = QString());

    /// Whether the text is the engine's own (mostly English) rather than a
    /// sentence of ours; the user then sees a Chinese sentence first
    /// (userText()).
    bool isEngineText() const { return mEngineText; }

    /// What the user reads: for an engine's text, a Chinese sentence saying
    /// that `doing` (e.g. "保存", empty when not known) failed, with the
    /// engine's text as the detail; otherwise the message itself.
    QString userText(const QString &doing = QString()) const;

private:
    bool mEngineText = false;
};

} // namespace qm
