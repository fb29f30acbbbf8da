#pragma once

#include <QString>

namespace qm {

/// The user every account book has: passes every rights check.
inline QString superUserName() { return QStringLiteral("超级用户"); }
/// The group every account book has; granted every operation in a new book.
inline QString administratorsGroupName() { return QStringLiteral("管理员组"); }

} // namespace qm
