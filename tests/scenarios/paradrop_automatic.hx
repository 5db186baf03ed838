#! --scene Paradrop
# No jump: the carrier drops the commando by itself 40 m before its drop point, once.
frames 2
seconds 8.5
expect inactive Soilder
expect active BtnJump
expect field Carrier CarrierDrop.once true
seconds 0.6
expect active Soilder
expect inactive BtnJump
expect inactive Camera1
expect field Carrier CarrierDrop.once false
seconds 3.1
expect active SoilderParashoot
until-scene CampaignMissions 60
frames 2
expect store PlayerX 56.03162384033203
expect store PlayerZ 5.183971405029297
