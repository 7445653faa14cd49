#pragma once

#include "update/net/net_support.h"
#include "update/net/pppoe/pppoe_link.h"

// Waits until the link reaches a step or fails, taking frames in through `poll` meanwhile. The
// link's own timer fails a step that takes too long; the watch lets the user give the wait up, and
// bounds it should that timer not run. EFI_SUCCESS when the wait ended by the link (its failure
// says how), the watch's status when it ended by the watch.
template <typename Poll, typename Reached>
[[nodiscard]] EFI_STATUS PppoeAwaitLink(const PppoeLink& link, NetWatch& watch, Poll poll,
                                        Reached reached) {
  for (;;) {
    {
      const ScopedTpl tpl(TPL_CALLBACK);
      if (link.failure() != PPPOE_FAIL::kNone || reached()) return EFI_SUCCESS;
    }
    poll();
    RETURN_IF_ERROR(watch.Check());
  }
}
