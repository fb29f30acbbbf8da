#pragma once

namespace qm {

/// Asks whether to close a window whose changes could not be saved (the
/// reason has been shown already); returns true to close and drop them.
bool confirmCloseWithoutSaving();

} // namespace qm
