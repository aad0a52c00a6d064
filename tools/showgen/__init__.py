"""The show generator's pieces: canvas, PNG and WAV writers, the effect script by column name."""

# The slot game's launch list within a machine folder; the game's own name for it is
# launchlist::kGameMainList (src/data/LaunchLists.h), and tests/showgen checks that the two agree.
LAUNCH_LIST = "data/launchData/gameMain.act"
