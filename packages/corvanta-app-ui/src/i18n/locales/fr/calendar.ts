// The French texts of the "calendar" namespace.
export default {
  "Day": "Jour",
  "Days": "Jours",
  "Week": "Semaine",
  "Weeks": "Semaines",
  "Month": "Mois",
  "Months": "Mois",
  "Year": "Année",
  "Years": "Années",
};
