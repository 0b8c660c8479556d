import { useEffect, useState } from "react";
import { lockoutStorage, WRONG_ENTRIES_BEFORE_LOCKOUT } from "./rules";

// Wrong entries and the running lockout; a lockout stored by an earlier
// page resumes with its remaining seconds.
export function useLockout() {
  const [wrong, setWrong] = useState(0);
  const [countdown, setCountdown] = useState<number | null>(() => {
    const remaining = lockoutStorage.remaining();
    return remaining !== null && remaining > 0 ? remaining : null;
  });
  const running = countdown !== null;
  useEffect(() => {
    if (!running) return;
    const timer = setInterval(() => {
      setCountdown((current) => {
        const next = (current ?? 1) - 1;
        if (next > 0) {
          lockoutStorage.tick(next);
          return next;
        }
        lockoutStorage.end();
        setWrong(0);
        return null;
      });
    }, 1000);
    return () => clearInterval(timer);
  }, [running]);
  return {
    wrong,
    countdown,
    // Answers whether this wrong entry started a lockout.
    addWrong(): boolean {
      const count = wrong + 1;
      setWrong(count);
      if (count !== WRONG_ENTRIES_BEFORE_LOCKOUT) return false;
      setCountdown(lockoutStorage.start());
      return true;
    },
    reset() {
      lockoutStorage.end();
      setWrong(0);
      setCountdown(null);
    },
  };
}
