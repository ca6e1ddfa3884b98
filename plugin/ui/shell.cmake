# SPDX-License-Identifier: MIT
# The frame window, the view, the command routing and the dialog base (Qt),
# and the view's settings (Qt-free).
set(DIMEN_SHELL_CORE_SOURCES
  ui/ViewSettings.cpp
)
set(DIMEN_SHELL_SOURCES
  ui/Prompt.cpp
  ui/LiteralNameFileDialog.cpp
  ui/LiteralNameFileDialog.h
  ui/CDllDlg.cpp
  ui/PrinterChoice.cpp
  ui/FrameResources.cpp
  ui/CMainFrame.cpp
  ui/ResourceIcon.cpp
  ui/ClosePrompt.cpp
  ui/OpenMaximized.cpp
  ui/OutsideDestruction.cpp
  ui/SuggestedName.cpp
  ui/UndoCommands.cpp
  ui/CPibView.cpp
  ui/ViewGeometry.cpp
  ui/ViewHighlight.cpp
  ui/ViewStatus.cpp
  ui/ObjectStatus.cpp
  ui/CommandStates.cpp
  ui/ViewCommands.cpp
  ui/CMainFrame.h
  ui/CPibView.h
)
list(TRANSFORM DIMEN_SHELL_CORE_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/../)
list(TRANSFORM DIMEN_SHELL_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/../)
