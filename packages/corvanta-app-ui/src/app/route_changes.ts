// The route changes of the main and history pages, for whatever follows them
// from outside the view tree (the usage analytics' page views).
type RouteListener = (state: { location: { pathname: string } }) => void;

const routeListeners = new Set<RouteListener>();

export const routeChanges = {
  subscribe(listener: RouteListener) {
    routeListeners.add(listener);
    return () => void routeListeners.delete(listener);
  },
};

export function announceRoute(pathname: string) {
  routeListeners.forEach((listener) => listener({ location: { pathname } }));
}
