#! --scene CampaignMissions
# The campaign's own pause line, and the way to the battle from its fail and win panels.
set CurrentLevels int 0
frames 2
expect text gamepause/Line "The mission waits for you."
expect text gameover/gotEXPERT "Battle mode"
expect text gameclear/gotEXPERT "Battle mode"
call gamecontroler LoseDelay
frames 2
expect active gameover/gotEXPERT
press gameover/gotEXPERT
frames 3
expect scene Battle
expect text gamepause/Line "The battle waits for you."
