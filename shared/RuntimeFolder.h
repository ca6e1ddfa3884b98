// SPDX-License-Identifier: MIT
#pragma once

// Qt warns at every start when XDG_RUNTIME_DIR is unset (a session without a
// login manager, a container, a cron job). For our own programs this sets it to
// a private folder under the temporary folder ($TMPDIR, else /tmp):
// "dimen-runtime-UID", made with mode 0700 and used only when it is a real
// folder of ours with that mode; else a fresh "dimen-runtime-XXXXXX". Nothing
// changes when the variable is set. It changes the environment, so it runs
// before any other thread starts; the plug-in, a guest in its host's process,
// never calls it.
void EnsureRuntimeFolder();
