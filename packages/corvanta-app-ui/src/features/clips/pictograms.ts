// The pictograms a clip or board may carry, by the name stored in `icon`.
export {
  Archive, Award, Bell, Bike, Book, BookOpenText, Bookmark, Bot, Box, Briefcase, Bug, Calculator, Calendar, Camera, Car, ChartBar,
  Check, Clipboard, Clock, Cloud, Code, Coffee, Cog, Contact, Cpu, CreditCard, Database, DollarSign, Download, Feather, FileText,
  Film, Flag, Flame, Folder, Gift, GitBranch, Globe, GraduationCap, Hash, Headphones, Heart, House, Image, Inbox, Key, Laptop,
  Leaf, Lightbulb, Link, List, Lock, Mail, Map, MapPin, MessageSquareText, Mic, Moon, Music, NotebookPen, Package, Palette,
  Paperclip, PenTool, Phone, Pizza, Plane, Puzzle, Rocket, Scissors, Search, Send, Server, Shield, ShoppingCart, Smile, Sparkles,
  Star, Sun, Tag, Target, Terminal, ThumbsUp, Trophy, Truck, Umbrella, Upload, User, Users, Wallet, Wrench, Zap,
} from "lucide-react";
