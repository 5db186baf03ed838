#! --scene mainmenu
# The helicopter road from a fresh installation: main menu, loading screen, store, a purchase,
# the upgrade shop and back, mission select, and the first mission.
set cash int 100000
frames 1
expect scene mainmenu
expect text dollars "100000"
expect sprite soundButton S_on
expect active Gunship
expect inactive Tiger
# Only the Apache is owned: the carousel stays on it.
press Menu/Next
expect active Gunship

press Menu/play
expect store HeliNum 1
until-scene loadingScene 2
expect active Gunship
until-scene storeScene2 5
expect text Price "Price: "
expect inactive PriceTag
expect sprite purchse play

# Browse to the Tiger and buy it with the main button.
press "ChangeHeli Tiger"
expect text Price "Price: 35000$"
expect text MissileCpacity "Missiles = 16"
expect sprite purchse Purchs
expect inactive Upgrade
press purchse
expect text text "You got a new helicopter"
expect store tigerstat 1
expect store cash 65000
expect sprite purchse play
expect active Upgrade
frames 1
expect text DollarText "65000"

# Upgrade its speed and armour, then come back to the store.
press Upgrade
expect store HeliNum 2
until-scene upgradescene 2
frames 2
expect active Tiger
expect text speeddollarText "5000$"
press speedUgrade
press speedUgrade
press healthUpgrade
expect store TigerTopSpeed 78
expect store Tigerspeedupgrade 2
expect store TigerHP 750
expect store cash 48000
expect sprite Speed twopoint
expect text speeddollarText "10000$"
frames 2
expect text dollars "48000"
key Escape
until-scene storeScene2 2
frames 1
expect active Tiger
expect text Speed "speed = 78%"
expect text Life "Life = 750"

# Enter the missions with the Tiger; only mission 1 is open.
press purchse
until-scene Missions 2
frames 1
expect active "LoadLevel level2/locks 0"
press "LoadLevel level1"
expect field Missions Missions.check true
until-scene level1 20
expect store HeliNum 2
