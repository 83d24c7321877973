/*
 * Routes the search and register buttons of the address blocks by button name and kind. A create
 * button opens the kind's register window, while a search button turns the kind into an index and
 * runs one of four fixed lookups. All four share the one lookup window, which keeps the chosen key
 * after it closes, so their return value is not used here. The key must be picked up before
 * another search resets it.
 */
#include "UPesquisa_Montagem.h"

#include "UFuncaoConfig.h"
#include "UPesq_Generica.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

// Order matters: an index here is used as a TFormulario value, so "frmLogradouro" must stay at
// position 2. A new kind needs an entry here, one in the enum at the same place and a case in
// Pesquisa.
const char* const kFormularios[] = {"frmMunicipio", "frmBairro", "frmLogradouro", "frmCentralLocal"};

} // namespace

int TPesq_Monta::IndiceFormulario(const QString& tipo)
{
    // Blanks around the name and letter case are ignored: " FRMBAIRRO " gives 1, which is
    // frmBairro.
    const QString t = tipo.trimmed();
    for (int i = 0; i < int(std::size(kFormularios)); ++i)
        if (t.compare(QLatin1String(kFormularios[i]), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void TPesq_Monta::Pesquisa(const QString& tipo, const QString& nomeBotao, bool maiusculas, QLineEdit* edit,
                           QCheckBox* check)
{
    if (nomeBotao.startsWith(QLatin1String("spbtnCria"), Qt::CaseInsensitive)) {
        TFuncaoConfig::AbreForm(tipo, maiusculas ? 1 : 0, 0, 0);
        return;
    }
    if (!nomeBotao.startsWith(QLatin1String("spbtnPesq"), Qt::CaseInsensitive)) return;
    // A null check box lets the search run; only an existing, unchecked box stops it.
    if (check && !check->isChecked()) return;
    if (edit && edit->isEnabled() && edit->isVisible()) edit->setFocus();
    switch (IndiceFormulario(tipo)) {
    case frmMunicipio: PesquisaMunicipio(); break;
    case frmBairro: PesquisaBairro(); break;
    case frmLogradouro: PesquisaLogradouro(); break;
    case frmCentralLocal: PesquisaCentralLocal(); break;
    // Returning instead of breaking keeps an unknown kind away from the append below, as no search
    // has produced a key for it.
    default: return;   // an unknown kind runs no search
    }
    if (check && check->isChecked() && edit) TFuncaoConfig::AcrescentaRetornoPesquisa(edit);
}

void TPesq_Monta::PesquisaMunicipio()
{
    TfrmPesq_Generica* p = PesqGenerica();
    // Columns are declared before the search that shows them, and their field names must match the
    // aliases in the SELECT.
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Município"), QStringLiteral("E"), 270);
    p->AdicionaColuna(QStringLiteral("UF"), QStringLiteral("UF"), QStringLiteral("C"), 35);
    // The left join keeps municipalities that have no matching UEFE row; their UF is null.
    p->Pesquisa(QStringLiteral("Município"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                QStringLiteral("Select c.codi_cidades as Cod, c.nome_cidades as Nome, u.Sigl_uefe as UF from cidades c")
                    + QStringLiteral(" left join UEFE U on u.codi_uefe = c.codi_uefe  order by nome_cidades"),
                false);
}

void TPesq_Monta::PesquisaBairro()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Bairro"), QStringLiteral("E"), 270);
    p->Pesquisa(QStringLiteral("Bairros"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                QStringLiteral("Select Codi_Bairros as Cod, Nome_Bairros as Nome from Bairros")
                    + QStringLiteral(" order by Nome_Bairros"),
                false);
}

void TPesq_Monta::PesquisaLogradouro()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Logradouro"), QStringLiteral("E"), 270);
    p->Pesquisa(QStringLiteral("Logradouros"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                QStringLiteral("Select codi_Ruas as Cod, Nome_Ruas as Nome from Ruas")
                    + QStringLiteral(" order by Nome_Ruas"),
                false);
}

void TPesq_Monta::PesquisaCentralLocal()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Local"), QStringLiteral("E"), 310);
    // Municipio is no grid column: it goes in as the description field, which Pesquisa has no
    // parameter for. The empty last argument means there is no mark field.
    p->ExecutaPesquisa(QStringLiteral("Local da CM"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                       QStringLiteral("Select l.cod, l.nome, c.nome_cidades as Municipio from centrallocal l")
                           + QStringLiteral("  left join cidades c on c.codi_cidades = l.municipio  order by l.nome, c.nome_cidades"),
                       QStringLiteral("Municipio"), QString());
}
