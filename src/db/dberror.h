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
};

} // namespace qm
