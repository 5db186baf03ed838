#! --scene AdTest
# The ad test panel by hand: placements rotate, skip their first request and fall back; the
# advertising singleton keeps its counters into the menu scene, whose own copy goes.
frames 2
seconds 3
expect log "Interstitial ad loaded."

# Placement 3 (Facebook, then nothing) skips its first request.
press TEST/showgen
frames 1
expect field adsfather "adsfather.adSequences 3.isFirst" false
expect field adsfather "adsfather.adSequences 3.Count" 0
press TEST/showgen
frames 2
expect log "Ad placement 3: count 1, network FACEBOOKINTERTIAL"
expect active AdOverlay
expect log "Interstitial ad logged impression."
press AdOverlay/Close
frames 2
expect log "Interstitial ad did close."

# Placement 0 (AdMob, then Facebook; falls back to Facebook): AdMob is due but only now
# requested, and Facebook has nothing loaded after the close, so a new load starts.
press TEST/showadmob
press TEST/showadmob
frames 1
expect log "Ad placement 0: count 1, network ADMOBINTERSTITIAL"
expect log "Interstitial is not ready yet."
seconds 3
press TEST/showadmob
frames 2
expect log "Ad placement 0: count 0, network FACEBOOKINTERTIAL"
expect active AdOverlay
seconds 6
expect log "Interstitial ad did close."

# The banner buttons, then back to the menu.
press TEST/hindebanneradmob
press TEST/showadmobbaner
press TEST/back
until-scene CommandoMenu 2
frames 2
expect active adsfather
expect field adsfather "adsfather.adSequences 3.Count" 1
expect field adsfather "adsfather.adSequences 5.Count" 1
expect log "InterstitialAdTest was destroyed!"
