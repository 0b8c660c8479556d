// The player's pieces that the page loads together, once, on first need.
export { PlayerButton } from "./PlayerButton";
export { PlayerMenu } from "./PlayerMenu";
export { PlayerAudio } from "./PlayerAudio";
export { handleNext, handlePrev, otherWindowPlays, stopPlaying, togglePlayPause } from "./playback";
