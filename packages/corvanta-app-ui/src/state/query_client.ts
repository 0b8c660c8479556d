// One query cache per page. A command's query key is [command, arguments];
// screens invalidate by the command name alone.
import { QueryClient } from "@tanstack/react-query";

export const QUERY_CACHE_MS = 3_600_000;

// Delay before retry n (from 0): 2, 4, 8 seconds, at most 30.
export function retryDelay(attempt: number): number {
  return Math.min(2000 * 2 ** attempt, 30_000);
}

export function createQueryClient(): QueryClient {
  return new QueryClient({
    defaultOptions: {
      queries: { networkMode: "always", gcTime: QUERY_CACHE_MS, retry: 3, retryDelay },
      mutations: { networkMode: "always", retry: false },
    },
  });
}

export const queryClient = createQueryClient();

export function invalidateCommand(command: string) {
  return queryClient.invalidateQueries({ queryKey: [command] });
}
