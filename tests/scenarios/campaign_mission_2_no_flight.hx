#! --scene CampaignMissions
# Mission 2 asks for a flight: boarding and getting straight out again wins nothing; a flight up
# and a landing then do.
set CurrentLevels int 2
set UnlockedLevels int 2
frames 2
place RFPSPlayer 57 0 15
frames 2
aim "Mi24 2"
frames 2
press GetInBtn
frames 2
expect active GetOutBtn
press GetOutBtn
frames 2
expect field TwoPlayerContrlleer TwoPlayerContrlleer.IsRFPS true
seconds 4
expect inactive gameclear
expect store UnlockedLevels 2
# a hop of a metre or two is no flight either
aim Mi24
frames 2
aim "Mi24 2"
frames 2
press GetInBtn
frames 2
hold-key Space
seconds 0.2
release-key Space
hold-key LeftShift
seconds 3
release-key LeftShift
frames 2
expect field TwoPlayerContrlleer TwoPlayerContrlleer.Flown false
expect active GetOutBtn
press GetOutBtn
seconds 4
expect inactive gameclear
aim Mi24
frames 2
aim "Mi24 2"
frames 2
press GetInBtn
frames 2
hold-key Space
seconds 2
release-key Space
expect field TwoPlayerContrlleer TwoPlayerContrlleer.Flown true
hold-key LeftShift
seconds 6
release-key LeftShift
frames 2
press GetOutBtn
seconds 3.1
expect active gameclear
expect store UnlockedLevels 3
