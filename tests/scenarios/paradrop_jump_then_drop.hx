#! --scene Paradrop
# An early jump, and the automatic drop still comes once at the drop point: a second parachute
# switch shows the same models again, and he lands as before.
frames 2
seconds 1
press BtnJump
seconds 3.2
expect active SoilderParashoot
expect field Carrier CarrierDrop.once true
seconds 5
expect field Carrier CarrierDrop.once false
seconds 3.1
expect active SoilderParashoot
expect inactive FreeFall
until-scene CampaignMissions 60
