#! --scene AdTest
# Rewarded videos: the first request initialises the video network and fails; finished videos
# pay 100 each into "highscore", counted from 0 in this process.
frames 2
call adsfather ShowVidoraRewardedVideo
frames 2
expect log "Video failed to show"
expect store highscore absent
seconds 3
call adsfather ShowVidoraRewardedVideo
frames 1
expect active AdOverlay
seconds 11
expect log "Video completed - Offer a reward to the player"
expect store highscore 100
expect field adsfather adsfather.money 100
seconds 3
call adsfather ShowVidoraRewardedVideo
frames 1
press AdOverlay/Close
frames 2
expect log "Video was skipped - Do NOT reward the player"
expect store highscore 100
