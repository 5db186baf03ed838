#! --scene level1
# The back key pauses the mission; the freeze comes 0.4 s later; a second press within that
# time is dropped; the next one resumes.
frames 2
expect active TopBar
expect inactive PauseMenu
key Escape
frames 1
expect active PauseMenu
expect inactive TopBar
expect field Plane Pause.p true
expect log "pause button"
expect timescale 1
key Escape
frames 2
expect active PauseMenu
expect timescale 1
seconds 0.5
expect timescale 0
key Escape
frames 1
expect timescale 1
expect inactive PauseMenu
expect active TopBar
expect field Plane Pause.p false
expect log "unpausen hide banner"
# The pause menu's resume button does the same.
frames 1
key Escape
seconds 0.5
expect timescale 0
press PauseMenu/Resume
expect timescale 1
expect inactive PauseMenu
