<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>a_propos</name>
    <message>
        <source>À propos de Zymotica</source>
        <translation>About Zymotica</translation>
    </message>
    <message>
        <source>Laboratoire d’épidémies</source>
        <translation>Epidemic Laboratory</translation>
    </message>
    <message>
        <source>version</source>
        <translation>version</translation>
    </message>
    <message>
        <source>Choisissez un agent infectieux, placez une population de 200 à 1000 individus, vaccinez-en une part, puis regardez l’épidémie se propager jour après jour. Chaque essai est gardé comme une expérience.</source>
        <translation>Choose an infectious agent, place a population of 200 to 1000 individuals, vaccinate some of them, then watch the epidemic spread day after day. Each trial is kept as an experiment.</translation>
    </message>
    <message>
        <source>Fermez cette fenêtre pour revenir au laboratoire.</source>
        <translation>Close this window to return to the laboratory.</translation>
    </message>
    <message>
        <source>Logiciel libre, sous licence GPL version 3 ou ultérieure.</source>
        <translation>Free software, under the GPL version 3 or later.</translation>
    </message>
</context>
<context>
    <name>barre_de_menus</name>
    <message>
        <source>Aucun laboratoire ouvert.
Fichier › Nouveau laboratoire ou Ouvrir…</source>
        <translation>No laboratory open.
File › New Laboratory or Open…</translation>
    </message>
    <message>
        <source>Fichier</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Laboratoire</source>
        <translation>Laboratory</translation>
    </message>
    <message>
        <source>Population</source>
        <translation>Population</translation>
    </message>
    <message>
        <source>Expériences</source>
        <translation>Experiments</translation>
    </message>
    <message>
        <source>À propos de Zymotica</source>
        <translation>About Zymotica</translation>
    </message>
    <message>
        <source>Préférences…</source>
        <translation>Preferences…</translation>
    </message>
    <message>
        <source>Nouveau laboratoire</source>
        <translation>New Laboratory</translation>
    </message>
    <message>
        <source>Ouvrir…</source>
        <translation>Open…</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Enregistrer sous…</source>
        <translation>Save As…</translation>
    </message>
    <message>
        <source>Mise en page…</source>
        <translation>Page Setup…</translation>
    </message>
    <message>
        <source>Imprimer…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Lancer l’épidémie</source>
        <translation>Run the Epidemic</translation>
    </message>
    <message>
        <source>Masquer les particules</source>
        <translation>Hide Particles</translation>
    </message>
    <message>
        <source>Vue du laboratoire</source>
        <translation>Laboratory View</translation>
    </message>
    <message>
        <source>Vue des expériences</source>
        <translation>Experiments View</translation>
    </message>
    <message>
        <source>Afficher la période contagieuse</source>
        <translation>Show Contagious Period</translation>
    </message>
    <message>
        <source>Afficher la probabilité d’infection</source>
        <translation>Show Infection Probability</translation>
    </message>
    <message>
        <source>Vitesse normale</source>
        <translation>Normal Speed</translation>
    </message>
    <message>
        <source>Vitesse rapide</source>
        <translation>Fast Speed</translation>
    </message>
    <message>
        <source>Vitesse maximale</source>
        <translation>Maximum Speed</translation>
    </message>
    <message>
        <source>Nouvelle population…</source>
        <translation>New Population…</translation>
    </message>
    <message>
        <source>Afficher la mobilité</source>
        <translation>Show Mobility</translation>
    </message>
    <message>
        <source>Répéter l’épidémie…</source>
        <translation>Repeat the Epidemic…</translation>
    </message>
    <message>
        <source>Commenter l’expérience…</source>
        <translation>Comment on the Experiment…</translation>
    </message>
    <message>
        <source>Supprimer l’expérience</source>
        <translation>Delete the Experiment</translation>
    </message>
    <message>
        <source>Fusionner les expériences semblables</source>
        <translation>Merge Similar Experiments</translation>
    </message>
    <message>
        <source>Agrandir l’échelle</source>
        <translation>Increase Scale</translation>
    </message>
    <message>
        <source>Réduire l’échelle</source>
        <translation>Decrease Scale</translation>
    </message>
    <message>
        <source>Exporter l’expérience (CSV)…</source>
        <translation>Export the Experiment (CSV)…</translation>
    </message>
    <message>
        <source>Exporter le graphique (PNG)…</source>
        <translation>Export the Graph (PNG)…</translation>
    </message>
    <message>
        <source>Comparer avec…</source>
        <translation>Compare With…</translation>
    </message>
    <message>
        <source>Ne plus comparer</source>
        <translation>Stop Comparing</translation>
    </message>
    <message>
        <source>Lancer l’épidémie sur la population du champ ; relancer une course mise en pause</source>
        <translation>Start the epidemic on the field&apos;s population; resume a paused run</translation>
    </message>
    <message>
        <source>Cacher les particules en vol sur le champ ; l’épidémie suit son cours</source>
        <translation>Hide the particles in flight on the field; the epidemic goes on</translation>
    </message>
    <message>
        <source>Montrer dans le panneau de l’agent les jours où un infecté est contagieux</source>
        <translation>Show in the agent&apos;s panel the days an infected individual is contagious</translation>
    </message>
    <message>
        <source>Montrer dans le panneau de l’agent ses chances d’infecter, vacciné ou non</source>
        <translation>Show in the agent&apos;s panel its chances to infect, vaccinated or not</translation>
    </message>
    <message>
        <source>Montrer le choix de la mobilité de la population sous le champ</source>
        <translation>Show the choice of the population&apos;s mobility under the field</translation>
    </message>
    <message>
        <source>Lancer la même épidémie sur de nouvelles populations, plusieurs fois, et en garder la moyenne</source>
        <translation>Run the same epidemic on new populations, several times, and keep their average</translation>
    </message>
    <message>
        <source>Rejouer l&apos;expérience</source>
        <translation>Replay the Experiment</translation>
    </message>
    <message>
        <source>Générer à nouveau la population de l’expérience affichée et relancer son épidémie : mêmes tirages, mêmes jours</source>
        <translation>Generate the shown experiment’s population again and run its epidemic again: the same draws, the same days</translation>
    </message>
    <message>
        <source>Remplacer les expériences faites avec les mêmes réglages que celle affichée par leur moyenne</source>
        <translation>Replace the experiments made with the same settings as the one shown by their average</translation>
    </message>
    <message>
        <source>Plus de jours sur la largeur du graphique : 100, 200, 500 puis 1000 jours</source>
        <translation>More days across the graph: 100, 200, 500 then 1000 days</translation>
    </message>
    <message>
        <source>Moins de jours sur la largeur du graphique, vus de plus près : 1000, 500, 200 puis 100 jours</source>
        <translation>Fewer days across the graph, seen closer: 1000, 500, 200 then 100 days</translation>
    </message>
    <message>
        <source>Dessiner sur ce graphique les courbes d’une ou deux autres expériences, à partir du jour 0</source>
        <translation>Draw on this graph the curves of one or two other experiments, from day 0</translation>
    </message>
    <message>
        <source>Aide</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>La langue de l’interface, la vitesse des épidémies et l’introduction des nouveaux laboratoires</source>
        <translation>The interface language, the speed of epidemics and the introduction of new laboratories</translation>
    </message>
    <message>
        <source>Premiers pas</source>
        <translation>Getting Started</translation>
    </message>
    <message>
        <source>Le guide de Zymotica : le champ, l’agent, l’introduction, le graphique et la comparaison</source>
        <translation>Zymotica’s guide: the field, the agent, the introduction, the graph and the comparison</translation>
    </message>
    <message>
        <source>Ouvrir un exemple</source>
        <translation>Open an Example</translation>
    </message>
    <message>
        <source>Ouvrir, sans titre, un des laboratoires prêts pour la classe qui viennent avec Zymotica</source>
        <translation>Open, untitled, one of the laboratories ready for a class that come with Zymotica</translation>
    </message>
    <message>
        <source>Affichage</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Plein écran</source>
        <translation>Full Screen</translation>
    </message>
    <message>
        <source>Le laboratoire sur tout l’écran, en plus grand (F11 ; Échap pour en sortir)</source>
        <translation>The laboratory on the whole screen, larger (F11; Esc leaves it)</translation>
    </message>
</context>
<context>
    <name>laboratoire</name>
    <message>
        <source>sans nom</source>
        <translation>untitled</translation>
    </message>
    <message>
        <source>Agent infectieux</source>
        <translation>Infectious agent</translation>
    </message>
    <message>
        <source>Nouvel agent…</source>
        <translation>New Agent…</translation>
    </message>
    <message>
        <source>Modifier l’agent…</source>
        <translation>Edit the Agent…</translation>
    </message>
    <message>
        <source>Supprimer l’agent</source>
        <translation>Delete the Agent</translation>
    </message>
    <message>
        <source>Réglez l’agent, puis validez.</source>
        <translation>Adjust the agent, then confirm.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>moyenne de 2 expériences</source>
        <translation>average of 2 experiments</translation>
    </message>
    <message>
        <source>3 épidémies sur 20 n’ont pas démarré</source>
        <translation>3 of 20 epidemics never started</translation>
    </message>
    <message>
        <source>Transmissibilité</source>
        <translation>Transmissibility</translation>
    </message>
    <message>
        <source>Régler ce paramètre dans la fenêtre « Propriétés »</source>
        <translation>Adjust this setting in the “Agent Properties” window</translation>
    </message>
    <message>
        <source>particules émises
par individu infecté</source>
        <translation>particles emitted
per infected person</translation>
    </message>
    <message>
        <source>Propagation</source>
        <translation>Propagation</translation>
    </message>
    <message>
        <source>distance parcourue, en pixels</source>
        <translation>distance traveled, in pixels</translation>
    </message>
    <message>
        <source>Période contagieuse</source>
        <translation>Contagious period</translation>
    </message>
    <message>
        <source>infection</source>
        <translation>infection</translation>
    </message>
    <message>
        <source>210 jours</source>
        <translation>210 days</translation>
    </message>
    <message>
        <source>jours de contagion après
l’infection, un pixel par jour</source>
        <translation>days of contagion after
infection, one pixel per day</translation>
    </message>
    <message>
        <source>Probabilité d’infection</source>
        <translation>Infection probability</translation>
    </message>
    <message>
        <source>non vaccinés</source>
        <translation>unvaccinated</translation>
    </message>
    <message>
        <source>vaccinés</source>
        <translation>vaccinated</translation>
    </message>
    <message>
        <source>Epidémie</source>
        <translation>Epidemic</translation>
    </message>
    <message>
        <source>contagion, jour après jour</source>
        <translation>contagion, day after day</translation>
    </message>
    <message>
        <source>Laboratoire</source>
        <translation>Laboratory</translation>
    </message>
    <message>
        <source>Expériences</source>
        <translation>Experiments</translation>
    </message>
    <message>
        <source>Population</source>
        <translation>Population</translation>
    </message>
    <message>
        <source>Nouvelle population</source>
        <translation>New population</translation>
    </message>
    <message>
        <source>Effectif</source>
        <translation>Population size</translation>
    </message>
    <message>
        <source>200 individus</source>
        <translation>200 individuals</translation>
    </message>
    <message>
        <source>400 individus</source>
        <translation>400 individuals</translation>
    </message>
    <message>
        <source>600 individus</source>
        <translation>600 individuals</translation>
    </message>
    <message>
        <source>800 individus</source>
        <translation>800 individuals</translation>
    </message>
    <message>
        <source>1000 individus</source>
        <translation>1000 individuals</translation>
    </message>
    <message>
        <source>Vaccination</source>
        <translation>Vaccination</translation>
    </message>
    <message>
        <source>Introduction</source>
        <translation>Introduction</translation>
    </message>
    <message>
        <source>Comment l’épidémie commence : une particule lâchée au hasard, ou des individus non vaccinés infectés dès le jour 0</source>
        <translation>How the epidemic begins: one particle released at random, or unvaccinated individuals infected from day 0</translation>
    </message>
    <message>
        <source>une particule</source>
        <translation>one particle</translation>
    </message>
    <message>
        <source>1 individu infecté</source>
        <translation>1 infected person</translation>
    </message>
    <message>
        <source>5 individus infectés</source>
        <translation>5 infected people</translation>
    </message>
    <message>
        <source>10 individus infectés</source>
        <translation>10 infected people</translation>
    </message>
    <message>
        <source>mobilité nulle</source>
        <translation>no mobility</translation>
    </message>
    <message>
        <source>mobilité moyenne</source>
        <translation>medium mobility</translation>
    </message>
    <message>
        <source>mobilité forte</source>
        <translation>high mobility</translation>
    </message>
    <message>
        <source>Expérience</source>
        <translation>Experiment</translation>
    </message>
    <message>
        <source>la population du champ</source>
        <translation>the population on the field</translation>
    </message>
    <message>
        <source>Échelle</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>jours</source>
        <translation>days</translation>
    </message>
    <message>
        <source>Infectés : 0 / 1000 (0,0 %)
Pic : aucune particule
Durée : 0 jour</source>
        <translation>Infected: 0 / 1000 (0.0%)
Peak: no particles
Duration: 0 days</translation>
    </message>
    <message>
        <source>Jour</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>Particules</source>
        <translation>Particles</translation>
    </message>
    <message>
        <source>L’agent infectieux étudié ; en bas de la liste, créer, modifier ou supprimer un agent à vous</source>
        <translation>The infectious agent under study; at the bottom of the list, make, change or delete an agent of your own</translation>
    </message>
    <message>
        <source>Garder les réglages de l’agent</source>
        <translation>Keep the agent&apos;s settings</translation>
    </message>
    <message>
        <source>Lancer l’épidémie sur la population du champ, jour après jour ; cliquer pendant la course la met en pause</source>
        <translation>Start the epidemic on the field&apos;s population, day after day; clicking while it runs pauses it</translation>
    </message>
    <message>
        <source>Passer du champ (laboratoire) aux graphiques des expériences, et retour</source>
        <translation>Switch between the field (laboratory) and the experiments&apos; graphs</translation>
    </message>
    <message>
        <source>Régler l’effectif, la vaccination et l’introduction, puis OK pour placer une nouvelle population sur le champ</source>
        <translation>Set the size, the vaccination and the introduction, then OK to place a new population on the field</translation>
    </message>
    <message>
        <source>Le nombre d’individus placés sur le champ</source>
        <translation>The number of individuals placed on the field</translation>
    </message>
    <message>
        <source>La part de la population vaccinée, par pas de 5 %</source>
        <translation>The share of the population vaccinated, in steps of 5 %</translation>
    </message>
    <message>
        <source>Combien les individus se déplacent sur le champ : pas du tout, un peu ou beaucoup</source>
        <translation>How much the individuals move about the field: not at all, a little or a lot</translation>
    </message>
    <message>
        <source>Placer la nouvelle population avec ces réglages</source>
        <translation>Place the new population with these settings</translation>
    </message>
    <message>
        <source>L’expérience affichée : jour après jour, les individus jamais infectés, vaccinés ou non, et les particules en vol</source>
        <translation>The experiment shown: day after day, the individuals never infected, vaccinated or not, and the particles in flight</translation>
    </message>
    <message>
        <source>Faire défiler les jours du graphique</source>
        <translation>Scroll through the graph&apos;s days</translation>
    </message>
</context>
<context>
    <name>lecture</name>
    <message>
        <source>Commentaire</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>Commentaire de l’expérience</source>
        <translation>Comment on the experiment</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>modifications</name>
    <message>
        <source>Modifications</source>
        <translation>Unsaved Changes</translation>
    </message>
    <message>
        <source>«sans nom» a été modifié!</source>
        <translation>“untitled” has been modified!</translation>
    </message>
    <message>
        <source>Enregistrer les modifications avant de fermer ?</source>
        <translation>Save the changes before closing?</translation>
    </message>
    <message>
        <source>Ne pas enregistrer</source>
        <translation>Don’t Save</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>proprietes</name>
    <message>
        <source>Propriétés de l’agent</source>
        <translation>Agent Properties</translation>
    </message>
    <message>
        <source>Nom de l’agent</source>
        <translation>Agent name</translation>
    </message>
    <message>
        <source>Propagation : distance parcourue par une particule</source>
        <translation>Propagation: distance traveled by a particle</translation>
    </message>
    <message>
        <source>0 à 150 pixels, par pas de 10</source>
        <translation>0 to 150 pixels, in steps of 10</translation>
    </message>
    <message>
        <source>Probabilité d’infection (sur cinq contacts)</source>
        <translation>Infection probability (over five contacts)</translation>
    </message>
    <message>
        <source>non vacciné</source>
        <translation>unvaccinated</translation>
    </message>
    <message>
        <source>vacciné</source>
        <translation>vaccinated</translation>
    </message>
    <message>
        <source>Transmissibilité : particules émises par un individu infecté</source>
        <translation>Transmissibility: particles emitted per infected individual</translation>
    </message>
    <message>
        <source>Chaque figure rouge : une particule de plus (quatre quarts de particule).</source>
        <translation>Each red figure: one more particle (four quarters of a particle).</translation>
    </message>
    <message>
        <source>Période contagieuse, par pas de 15 jours</source>
        <translation>Contagious period, in steps of 15 days</translation>
    </message>
    <message>
        <source>premier jour</source>
        <translation>first day</translation>
    </message>
    <message>
        <source>dernier jour</source>
        <translation>last day</translation>
    </message>
    <message>
        <source>contagieux</source>
        <translation>contagious</translation>
    </message>
    <message>
        <source>jours après l’infection</source>
        <translation>days after infection</translation>
    </message>
    <message>
        <source>Le nom de l’agent dans la liste des agents</source>
        <translation>The agent&apos;s name in the list of agents</translation>
    </message>
    <message>
        <source>La distance que parcourt une particule émise, de 0 à 150 pixels</source>
        <translation>How far an emitted particle travels, from 0 to 150 pixels</translation>
    </message>
    <message>
        <source>Les chances qu’un individu non vacciné soit infecté sur cinq contacts avec des particules : 1/5, une fois sur cinq</source>
        <translation>The chance that an unvaccinated individual is infected over five contacts with particles: 1/5 is one time in five</translation>
    </message>
    <message>
        <source>Les chances qu’un individu vacciné soit infecté sur cinq contacts : plus elles sont faibles, mieux le vaccin protège</source>
        <translation>The chance that a vaccinated individual is infected over five contacts: the lower it is, the better the vaccine protects</translation>
    </message>
    <message>
        <source>Le nombre de particules émises par un individu infecté, par quarts de particule</source>
        <translation>The number of particles an infected individual emits, in quarters of a particle</translation>
    </message>
    <message>
        <source>Le premier jour où un individu infecté est contagieux, compté depuis son infection</source>
        <translation>The first day an infected individual is contagious, counted from its infection</translation>
    </message>
    <message>
        <source>Le dernier jour où un individu infecté est contagieux, compté depuis son infection</source>
        <translation>The last day an infected individual is contagious, counted from its infection</translation>
    </message>
</context>
</TS>
