// Operations that only pass through to back-end commands.
import { call, restartProcess } from "../../bridge";

export const hashPassword = (password: string) => call("hash_password", { password });
export const verifyPassword = (password: string, hash: string) => call("verify_password", { password, hash });
export const storePassword = (name: string, password: string) => call("store_os_password", { name, password });
export const getStoredPassword = (name: string) => call("get_stored_os_password", { name });
export const verifyStoredPassword = (name: string, password: string) => call("verify_os_password", { name, password });
export const deleteStoredPassword = (name: string) => call("delete_os_password", { name });

export const relaunchApp = () => restartProcess();
