# CampaignMissions: the first mission's enemy soldiers in their camp, seen from a few steps away.
frames 2
place RFPSPlayer 38 0 36
aim Enemy#0
frames 20
