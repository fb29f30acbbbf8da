#pragma once

namespace qm {

class Connection;

/// The firm's data (使用单位资料) heads every printout. On a new
/// installation nothing has asked for it yet: after the first start's
/// password and login this offers, once and skippably, to fill it in.
class FirmDataOffer
{
public:
    /// Whether the firm's name in the account book of `connection` is empty.
    static bool firmNameMissing(Connection &connection);
    /// When the firm's name is empty: asks whether to fill in the firm's data
    /// now and on 是 opens its window ready for typing. Returns whether the
    /// window was opened.
    static bool offer(Connection &connection);
};

} // namespace qm
