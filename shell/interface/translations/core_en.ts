<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>Agent</name>
    <message>
        <source>grippe</source>
        <translation>influenza</translation>
    </message>
    <message>
        <source>variole</source>
        <translation>smallpox</translation>
    </message>
    <message>
        <source>rage</source>
        <translation>rabies</translation>
    </message>
    <message>
        <source>SIDA</source>
        <translation>AIDS</translation>
    </message>
</context>
<context>
    <name>Comparison</name>
    <message>
        <source>0 individu</source>
        <translation>0 individuals</translation>
    </message>
    <message>
        <source>1 individu</source>
        <translation>1 individual</translation>
    </message>
    <message>
        <source>%1 individus</source>
        <translation>%1 individuals</translation>
    </message>
    <message>
        <source>Infectés : population vide</source>
        <translation>Infected: empty population</translation>
    </message>
    <message>
        <source>%1 des non vaccinés</source>
        <translation>%1 of the unvaccinated</translation>
    </message>
    <message>
        <source>aucun non vacciné</source>
        <translation>no unvaccinated individuals</translation>
    </message>
    <message>
        <source>%1 des vaccinés</source>
        <translation>%1 of the vaccinated</translation>
    </message>
    <message>
        <source>aucun vacciné</source>
        <translation>no vaccinated individuals</translation>
    </message>
    <message>
        <source>Infectés : %1, %2</source>
        <translation>Infected: %1, %2</translation>
    </message>
    <message>
        <source>couverture vaccinale %1 %</source>
        <translation>vaccination coverage %1%</translation>
    </message>
    <message>
        <source>%1 au départ</source>
        <translation>%1 at the start</translation>
    </message>
    <message>
        <source>moyenne de %1 expériences</source>
        <translation>average of %1 experiments</translation>
    </message>
    <message>
        <source>%1, en 1 jour</source>
        <translation>%1, in 1 day</translation>
    </message>
    <message>
        <source>%1, en %2 jours</source>
        <translation>%1, in %2 days</translation>
    </message>
</context>
<context>
    <name>ComparisonGraph</name>
    <message>
        <source>%1 %</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>0 jour</source>
        <translation>day 0</translation>
    </message>
    <message>
        <source>couverture %1 % — %2</source>
        <translation>coverage %1% — %2</translation>
    </message>
    <message>
        <source>individus</source>
        <translation>individuals</translation>
    </message>
    <message>
        <source>particules</source>
        <translation>particles</translation>
    </message>
    <message>
        <source>traits épais : jamais infectés — pointillés : contagieux ce jour-là — traits fins : particules en vol</source>
        <translation>thick: never infected — dotted: contagious that day — thin: particles in flight</translation>
    </message>
</context>
<context>
    <name>ComparisonPage</name>
    <message>
        <source>COMPARAISON D&apos;EXPÉRIENCES</source>
        <translation>EXPERIMENT COMPARISON</translation>
    </message>
    <message>
        <source>(sans nom)</source>
        <translation>(untitled)</translation>
    </message>
    <message>
        <source>Horizontalement : les jours depuis le début de chaque épidémie.</source>
        <translation>Horizontally: the days since the start of each epidemic.</translation>
    </message>
    <message>
        <source>À gauche, en part de la population de chaque expérience : les jamais infectés (traits épais) et les contagieux ce jour-là (pointillés) ; à droite : les particules en vol (traits fins).</source>
        <translation>Left, as a share of each experiment&apos;s population: the never infected (thick lines) and those contagious that day (dotted); right: the particles in flight (thin lines).</translation>
    </message>
</context>
<context>
    <name>CurveGraph</name>
    <message>
        <source>%1 (%2 %)</source>
        <translation>%1 (%2%)</translation>
    </message>
    <message>
        <source>jamais infectés, non vaccinés</source>
        <translation>never infected, unvaccinated</translation>
    </message>
    <message>
        <source>infectés</source>
        <translation>infected</translation>
    </message>
    <message>
        <source>vaccinés, jamais infectés</source>
        <translation>vaccinated, never infected</translation>
    </message>
    <message>
        <source>particules en vol (une par pixel)</source>
        <translation>particles in flight (one per pixel)</translation>
    </message>
    <message>
        <source>individus contagieux ce jour-là</source>
        <translation>individuals contagious that day</translation>
    </message>
    <message>
        <source>limites : min. et max. des %1 expériences</source>
        <translation>bounds: min. and max. of the %1 experiments</translation>
    </message>
    <message>
        <source>particules : min. et max.</source>
        <translation>particles: min. and max.</translation>
    </message>
</context>
<context>
    <name>DocumentCheck</name>
    <message>
        <source>longueur du nom</source>
        <translation>name length</translation>
    </message>
    <message>
        <source>transmissibilité</source>
        <translation>transmissibility</translation>
    </message>
    <message>
        <source>propagation</source>
        <translation>propagation</translation>
    </message>
    <message>
        <source>début de la période contagieuse</source>
        <translation>contagious start</translation>
    </message>
    <message>
        <source>durée de la période contagieuse</source>
        <translation>contagious length</translation>
    </message>
    <message>
        <source>probabilité d&apos;infection des non vaccinés (1/x)</source>
        <translation>infection denominator</translation>
    </message>
    <message>
        <source>probabilité d&apos;infection des vaccinés (1/x)</source>
        <translation>vaccinated infection denominator</translation>
    </message>
    <message>
        <source>densité</source>
        <translation>density</translation>
    </message>
    <message>
        <source>couverture vaccinale</source>
        <translation>coverage</translation>
    </message>
    <message>
        <source>mobilité</source>
        <translation>mobility</translation>
    </message>
    <message>
        <source>introduction</source>
        <translation>introduction</translation>
    </message>
    <message>
        <source>nombre d&apos;expériences moyennées</source>
        <translation>averaged count</translation>
    </message>
    <message>
        <source>particules</source>
        <translation>particles</translation>
    </message>
    <message>
        <source>non vaccinés jamais infectés</source>
        <translation>uninfected unvaccinated</translation>
    </message>
    <message>
        <source>vaccinés jamais infectés</source>
        <translation>uninfected vaccinated</translation>
    </message>
    <message>
        <source>individus jamais infectés</source>
        <translation>uninfected</translation>
    </message>
    <message>
        <source>le fichier se termine avant ses blocs</source>
        <translation>the file ends before its blocks do</translation>
    </message>
    <message>
        <source>le nombre d&apos;agents n&apos;est pas de 4 à 12</source>
        <translation>the agent count is not 4 to 12</translation>
    </message>
    <message>
        <source>aucun séparateur parmi les agents</source>
        <translation>no divider among the agent records</translation>
    </message>
    <message>
        <source>le nombre d&apos;expériences n&apos;est pas de 1 à 15</source>
        <translation>the experiment count is not 1 to 15</translation>
    </message>
    <message>
        <source>la dernière case des jours est avant la case 11</source>
        <translation>the last day slot is below 11</translation>
    </message>
    <message>
        <source>les expériences dépassent la dernière case des jours</source>
        <translation>the experiment chain runs past its end</translation>
    </message>
    <message>
        <source>la dernière case des jours dépasse la case 30000</source>
        <translation>the last day slot is above 30000</translation>
    </message>
    <message>
        <source>agent %1 (%2) : %3 vaut %4, hors de %5 à %6</source>
        <translation>agent %1 (%2): %3 %4 is not %5 to %6</translation>
    </message>
    <message>
        <source>expérience %1 : moyenne de %2 expériences sans aucun jour enregistré</source>
        <translation>experiment %1: averaged count %2 with no recorded day</translation>
    </message>
    <message>
        <source>expérience %1, jour %2 : %3 remonte de %4 à %5</source>
        <translation>experiment %1, day %2: %3 %5 rises from %4</translation>
    </message>
    <message>
        <source>expérience %1, jour %2 : %3 vaut %4, hors de %5 à %6</source>
        <translation>experiment %1, day %2: %3 %4 is not %5 to %6</translation>
    </message>
    <message>
        <source>expérience %1 : %2 vaut %3, hors de %4 à %5</source>
        <translation>experiment %1: %2 %3 is not %4 to %5</translation>
    </message>
</context>
<context>
    <name>ExampleLaboratory</name>
    <message>
        <source>Leçon : l’immunité de groupe (variole)</source>
        <translation>Lesson: herd immunity (smallpox)</translation>
    </message>
    <message>
        <source>Les quatre agents côte à côte</source>
        <translation>The four agents side by side</translation>
    </message>
    <message>
        <source>Une longue épidémie de rage</source>
        <translation>A long epidemic of rabies</translation>
    </message>
</context>
<context>
    <name>Failure</name>
    <message>
        <source>Erreur %1</source>
        <translation>Error %1</translation>
    </message>
</context>
<context>
    <name>LiveNumbers</name>
    <message>
        <source>Infectés : %1 (%2)</source>
        <translation>Infected: %1 (%2)</translation>
    </message>
    <message>
        <source>Contagieux : %1</source>
        <translation>Contagious now: %1</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>Commentaire : %1</source>
        <translation>Comment: %1</translation>
    </message>
    <message>
        <source>%1 transmissibilité</source>
        <translation>%1 transmissibility</translation>
    </message>
    <message>
        <source>mobilité %1</source>
        <translation>%1 mobility</translation>
    </message>
    <message>
        <source>AGENT INFECTIEUX</source>
        <translation>INFECTIOUS AGENT</translation>
    </message>
    <message>
        <source>propagation</source>
        <translation>propagation</translation>
    </message>
    <message>
        <source>période contagieuse</source>
        <translation>contagious period</translation>
    </message>
    <message>
        <source>probabilité d&apos;infection</source>
        <translation>infection probability</translation>
    </message>
    <message>
        <source>EXPÉRIENCE</source>
        <translation>EXPERIMENT</translation>
    </message>
    <message>
        <source>moyenne de %1 expériences</source>
        <translation>average of %1 experiments</translation>
    </message>
    <message>
        <source>Introduction : %1</source>
        <translation>Introduction: %1</translation>
    </message>
    <message>
        <source>POPULATION</source>
        <translation>POPULATION</translation>
    </message>
    <message>
        <source>densité %1</source>
        <translation>density %1</translation>
    </message>
    <message>
        <source>couverture vaccinale %1%</source>
        <translation>vaccination coverage %1%</translation>
    </message>
    <message>
        <source>%1 jours</source>
        <translation>%1 days</translation>
    </message>
</context>
<context>
    <name>Statistics</name>
    <message>
        <source>%1–%2</source>
        <translation>%1–%2</translation>
    </message>
    <message>
        <source>—</source>
        <translation>—</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1 / %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>Expérience</source>
        <translation>Experiment</translation>
    </message>
    <message>
        <source>Population</source>
        <translation>Population</translation>
    </message>
    <message>
        <source>Infectés</source>
        <translation>Infected</translation>
    </message>
    <message>
        <source>Non vaccinés infectés</source>
        <translation>Unvaccinated infected</translation>
    </message>
    <message>
        <source>Vaccinés infectés</source>
        <translation>Vaccinated infected</translation>
    </message>
    <message>
        <source>Durée</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>Ont démarré</source>
        <translation>Took off</translation>
    </message>
    <message>
        <source>1 jour</source>
        <translation>1 day</translation>
    </message>
    <message>
        <source>%1 jours</source>
        <translation>%1 days</translation>
    </message>
    <message>
        <source>Non vaccinés infectés : %1</source>
        <translation>Unvaccinated infected: %1</translation>
    </message>
    <message>
        <source>Vaccinés infectés : %1</source>
        <translation>Vaccinated infected: %1</translation>
    </message>
    <message>
        <source>Ont démarré : %1</source>
        <translation>Took off: %1</translation>
    </message>
    <message>
        <source>Pic</source>
        <translation>Peak</translation>
    </message>
    <message>
        <source>%1 contagieux</source>
        <translation>%1 contagious</translation>
    </message>
    <message>
        <source>%1 particules</source>
        <translation>%1 particles</translation>
    </message>
    <message>
        <source>jour %1</source>
        <translation>day %1</translation>
    </message>
</context>
<context>
    <name>Summary</name>
    <message>
        <source>%1,%2 %</source>
        <translation>%1.%2%</translation>
    </message>
    <message>
        <source>Infectés : %1 / %2 (%3)</source>
        <translation>Infected: %1 / %2 (%3)</translation>
    </message>
    <message>
        <source>Infectés : population vide</source>
        <translation>Infected: empty population</translation>
    </message>
    <message>
        <source>Pic : 1 particule, jour %1</source>
        <translation>Peak: 1 particle, day %1</translation>
    </message>
    <message>
        <source>Pic : %1 particules, jour %2</source>
        <translation>Peak: %1 particles, day %2</translation>
    </message>
    <message>
        <source>Contagieux au pic : %1, jour %2</source>
        <translation>Contagious at the peak: %1, day %2</translation>
    </message>
    <message>
        <source>Pic : aucune particule</source>
        <translation>Peak: no particles</translation>
    </message>
    <message>
        <source>Durée : 0 jour</source>
        <translation>Duration: 0 days</translation>
    </message>
    <message>
        <source>Durée : 1 jour</source>
        <translation>Duration: 1 day</translation>
    </message>
    <message>
        <source>Durée : %1 jours</source>
        <translation>Duration: %1 days</translation>
    </message>
    <message>
        <source>une particule</source>
        <translation>one particle</translation>
    </message>
    <message>
        <source>1 individu infecté</source>
        <translation>1 infected individual</translation>
    </message>
    <message>
        <source>%1 individus infectés</source>
        <translation>%1 infected individuals</translation>
    </message>
    <message>
        <source>Épidémie non démarrée</source>
        <translation>Epidemic never started</translation>
    </message>
    <message>
        <source>Aucun jour enregistré</source>
        <translation>No days recorded</translation>
    </message>
</context>
</TS>
