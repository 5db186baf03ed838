#! --scene CampaignMissions
# Mission 2: board "Mi24 2", fly it, pause and resume in the air, land it and get out
set CurrentLevels int 2
set UnlockedLevels int 2
frames 2
expect text MissionDescription " Search, fly then land heliCopter"
place RFPSPlayer 57 0 15
frames 2
aim "Mi24 2"
frames 2
expect active GetInBtn
press GetInBtn
frames 2
expect field TwoPlayerContrlleer TwoPlayerContrlleer.IsRFPS false
expect field HeliCopterCamera FollowTargetCamera.HelicopterNumber 2
expect active HeliCopterCamera
expect inactive ui2freak
expect active HeliControler
expect active GetOutBtn
hold-key Space
seconds 2
release-key Space
axis Vertical 0.6
seconds 3
axis Vertical 0
expect inactive GetOutBtn
# paused in the air: the touch controls stay hidden when the game resumes
key Escape
frames 2
expect active gamepause
expect inactive GetOutBtn
# the pause's advertisement holds the screen until it closes
seconds 6
press gamepause/resumegame
frames 2
expect inactive gamepause
expect inactive ui2freak
hold-key LeftShift
seconds 6
release-key LeftShift
frames 2
expect active GetOutBtn
press GetOutBtn
frames 2
expect field TwoPlayerContrlleer TwoPlayerContrlleer.IsRFPS true
expect inactive HeliCopterCamera
expect active ui2freak
seconds 2.9
expect inactive gameclear
seconds 0.2
expect active gameclear
expect timescale 0
expect store UnlockedLevels 3
