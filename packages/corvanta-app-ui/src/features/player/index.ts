// What other features use of this one; they import it from here only.
export { initialPlayerState, playerStore, usePlayer } from "./player_store";
// The audio buttons load when a card or entry first shows one.
export const loadAudioButtons = () => import("./AudioButtons");
