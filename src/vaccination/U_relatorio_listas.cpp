/*
 * Runs four report windows: opened vials, the card calendar, campaigns of a period and the
 * vaccination card of patients. Each builds its filters with the shared helpers, and its
 * bt_okClick composes the SQL, creates a layout on the stack and passes both to imprime with a
 * function that turns one result row into one record of cdsPrincipal. Code lists are active only
 * while their check box is marked, and F2 or the "..." button adds a searched code to them. EAbort
 * passes through imprime and ends quietly in the click handler of the print button.
 */
#include "U_relatorio_listas.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataSet.h"
#include "Db.h"
#include "UDMConexao.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UListaCodigos.h"
#include "UPesq_Generica.h"
#include "UPesquisaPacientes.h"
#include "UTipoDose.h"
#include "UVacinaEmUso.h"
#include "U_rel_listas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <functional>
#include <memory>

REGISTRA_CLASSE(Tfrm_relatorio_aberta);
REGISTRA_CLASSE(Tfrm_relatorio_calendario);
REGISTRA_CLASSE(Tfrm_relatorio_campanha);
REGISTRA_CLASSE(Tfrm_relatorio_vacinacao);

namespace {

// The date of a masked edit; an invalid or empty date gives a null QDate.
QDate dataDoTexto(const QString& texto)
{
    // Validity is tested before the conversion, so TextoParaData only receives text that
    // DataValida accepted.
    return TFuncaoGeral::DataValida(texto) ? TFuncaoGeral::TextoParaData(texto) : QDate();
}

// The check box must already have its text, since the spoken name is taken from it here; that is
// why marca comes before lista in the constructors. The parent must be the window itself, whose
// eventFilter handles F2 for this edit.
QLineEdit* lista(QWidget* parent, const char* nome, QCheckBox* check)
{
    auto* e = componente<QLineEdit>(parent, nome);
    ListaCodigos::Prepara(e);
    // Starts disabled to match an unmarked check box; the toggled connection below changes it
    // afterwards.
    e->setEnabled(false);
    e->installEventFilter(parent);
    // Announced as the list its check box turns on: "Vacina (códigos)".
    QString falado = check->text();
    // The ampersand only marks a shortcut key and should not be read aloud.
    falado.remove(QLatin1Char('&'));
    // Outer spaces go first, so that a colon followed by a space is still found at the end:
    // "Vacinas: " gives "Vacinas".
    falado = falado.simplified();
    while (falado.endsWith(QLatin1Char(':'))) falado.chop(1);
    e->setAccessibleName(falado.trimmed() + QStringLiteral(" (códigos)"));
    // The edit is the context object of the connection, so Qt drops it when the edit is destroyed.
    QObject::connect(check, &QCheckBox::toggled, e, [check, e] { TFuncaoGeral::HabilitaEdit(check, e); });
    return e;
}

QCheckBox* marca(QWidget* parent, const char* nome, const QString& texto)
{
    auto* c = componente<QCheckBox>(parent, nome);
    c->setText(texto);
    return c;
}

QPushButton* pesquisa(QWidget* parent, const char* nome)
{
    auto* b = botao<QPushButton>(parent, nome, QStringLiteral("..."));
    // A click leaves the focus where it was and Tab skips the button; from the keyboard the same
    // search is reached with F2 in the list.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLineEdit* editData(QWidget* parent, const char* nome)
{
    auto* e = componente<QLineEdit>(parent, nome);
    // With this mask the separators remain in text() even when nothing was typed, so an empty date
    // cannot be detected with isEmpty; dataDoTexto is used instead.
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    e->setMaximumWidth(100);
    // Lets the window see the edit lose focus, which is when saiDaData checks the period.
    e->installEventFilter(parent);
    return e;
}

QString nomeDose(int tipo)
{
    // The range test comes before Nome, so a type outside Primeiro to Ultimo prints as "Não
    // Informado" instead of being looked up.
    return tipo >= TTiposDose::Primeiro && tipo <= TTiposDose::Ultimo ? TTiposDose::Nome(tipo) : QStringLiteral("Não Informado");
}

// The vaccine search of the listings over the vaccines' short names.
void pesquisaVacina(TfrmCustomBase* form, QCheckBox* check, QLineEdit* edit)
{
    // The search button stays enabled while the list is off, so the check is needed here to keep
    // codes out of an inactive filter.
    if (!check->isChecked()) return;
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("NOMEABR"), QStringLiteral("Nome Abreviado"), QString(), 270);
    const QString c = p->Pesquisa(QStringLiteral("Medicamentos"), QStringLiteral("COD"), QStringLiteral("NOMEABR"),
                                  QStringLiteral("select m.cod, m.nomeabr from medic m where vacina = 1 order by nomeabr"), false);
    // An empty result leaves the list as it was; otherwise the code is handed over to be added to
    // those already there.
    if (!c.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edit, c);
}

// Leaving a period edit: an invalid date is refused; a final date before the
// initial one takes the date just left.
void saiDaData(QLineEdit* edit, QLineEdit* inicial, QLineEdit* final_)
{
    // Stops here on a bad date, so the other edit is never overwritten with it.
    if (!dataDoTexto(edit->text()).isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data Inválida!"), edit);
        return;
    }
    const QDate ini = dataDoTexto(inicial->text());
    const QDate fim = dataDoTexto(final_->text());
    // Works in both directions. With a period of 10/05 to 01/05, leaving the initial edit sets the
    // final one to 10/05, while leaving the final edit sets the initial one to 01/05. If the other
    // date is empty or invalid it is left alone, because both must be valid to be compared.
    if (ini.isValid() && fim.isValid() && fim < ini) (edit == inicial ? final_ : inicial)->setText(edit->text());
}

bool teclaF2(QEvent* event)
{
    // The type is tested first, as the cast to QKeyEvent is only valid for key events.
    return event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2;
}

bool saida(QEvent* event)
{
    // Qt also sends FocusOut when a popup opens or another window is activated, so SaidaReal has
    // to confirm that the event counts as leaving the edit.
    return event->type() == QEvent::FocusOut && SaidaReal(event);
}

// The print sequence: the list query (logged under the window's caption),
// "Sem dados para emitir." when it is empty, else the rows the window makes
// of it and the preview; errors go to the shell's handler.
void imprime(TfrmCustomBase* form, TfrmCustomRel& rel, const QString& sql, const QVariantList& parametros,
             const std::function<void(DbTransaction&, const QVariantList&, TClientDataSet*)>& linha)
{
    try {
        // Logged before it runs, so a query that fails is in the log too.
        TFuncaoConfig::GravaComandoSQL(sql, form->windowTitle());
        // The transaction lives until the end of the try block, which lets the row function run
        // further queries in it, as the vaccination card does for its doses.
        auto tr = dmConexao->SQLConexao.startReadTransaction();
        const auto linhas = tr->select(sql, parametros);
        // Leaves before any record is added, so neither the row function nor the preview runs for
        // an empty list.
        if (linhas.isEmpty()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Sem dados para emitir."));
            return;
        }
        // Append and Post enclose the row function, which therefore only sets field values and
        // must not post or move the dataset itself.
        for (const QVariantList& l : linhas) {
            rel.cdsPrincipal->Append();
            linha(*tr, l, rel.cdsPrincipal);
            rel.cdsPrincipal->Post();
        }
        // Appending leaves the dataset on its last record, so it is moved back to the first before
        // the preview.
        rel.cdsPrincipal->First();
        TFuncaoConfig::VisualizaRelatorio(rel);
    } catch (const EAbort&) {
        // Passed on unreported: an abort is no error to show, and the print button's handler
        // swallows it.
        throw;
    } catch (const std::exception& e) {
        TFuncaoGeral::TrataErro(form->windowTitle(), QString::fromUtf8(e.what()));
    }
}

// Returns the first button, which starts checked, and gives the second through segundo when the
// caller asks for it. The list must hold at least one item, since the first button is used without
// a null check, and with more than two items segundo would end up at the last.
QRadioButton* ordem(QWidget* parent, QVBoxLayout* v, std::initializer_list<std::pair<const char*, const char*>> itens,
                    QRadioButton** segundo = nullptr)
{
    auto* g = new QGroupBox(QStringLiteral("Ordenar por"), parent);
    auto* h = new QHBoxLayout(g);
    QRadioButton* primeiro = nullptr;
    for (const auto& [nome, texto] : itens) {
        // The group box is the parent of the buttons, which makes them exclude one another without
        // touching other radio buttons of the window.
        auto* r = componente<QRadioButton>(g, nome);
        // The texts come as plain char pointers and hold accents, such as "Código", so they are
        // decoded as UTF-8.
        r->setText(QString::fromUtf8(texto));
        h->addWidget(r);
        if (!primeiro) primeiro = r;
        else if (segundo) *segundo = r;
    }
    primeiro->setChecked(true);
    v->addWidget(g);
    return primeiro;
}

} // namespace

// ------------------------------------------------------------ opened vials

Tfrm_relatorio_aberta::Tfrm_relatorio_aberta(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frm_relatorio_aberta"));
    setWindowTitle(QStringLiteral("Relatório de Vacinas Abertas"));
    mk_data_inicial = editData(this, "mk_data_inicial");
    mk_data_final = editData(this, "mk_data_final");
    // Created before the list, which reads its text and connects to it.
    ck_vacina = marca(this, "ck_vacina", QStringLiteral("Vacinas:"));
    edt_vacina = lista(this, "edt_vacina", ck_vacina);
    spbtnPesqVacina = pesquisa(this, "spbtnPesqVacina");
    spbtnPesqVacina->setAccessibleName(QStringLiteral("Pesquisar vacina"));
    ck_avancar = marca(this, "ck_avancar", QStringLiteral("Avançar Página"));
    bt_ok = botao<QPushButton>(this, "bt_ok", QStringLiteral("&Imprimir"));
    bt_fechar = botao<QPushButton>(this, "bt_fechar", QStringLiteral("&Fechar"));
    auto* g = new QGridLayout;
    g->addWidget(rotulo(QStringLiteral("Data Inicial:"), mk_data_inicial, this), 0, 0);
    g->addWidget(mk_data_inicial, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Data Final:"), mk_data_final, this), 0, 2);
    g->addWidget(mk_data_final, 0, 3);
    g->addWidget(ck_vacina, 1, 0);
    g->addWidget(edt_vacina, 1, 1, 1, 3);
    g->addWidget(spbtnPesqVacina, 1, 4);
    g->addWidget(ck_avancar, 2, 0, 1, 2);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    // A single choice, showing the order by name that the query of bt_okClick has fixed.
    rd_nome = ordem(this, v, {{"rd_nome", "Nome"}});
    v->addLayout(linhaDeBotoes({bt_ok, bt_fechar}));
    connect(spbtnPesqVacina, &QPushButton::clicked, this, &Tfrm_relatorio_aberta::spbtnPesqVacinaClick);
    connect(bt_ok, &QPushButton::clicked, this, [this] {
        // An abort ends here, because exceptions must not leave a slot and enter Qt's event loop.
        try {
            bt_okClick();
        } catch (const EAbort&) {
        }
    });
    connect(bt_fechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

bool Tfrm_relatorio_aberta::eventFilter(QObject* watched, QEvent* event)
{
    // F2 is consumed by returning true, so the edit does not process the key after the search
    // closes.
    if (watched == edt_vacina && teclaF2(event)) {
        spbtnPesqVacinaClick();
        return true;
    }
    // Not consumed: the event goes on to the base filter, as the edit still needs its own FocusOut
    // handling.
    if ((watched == mk_data_inicial || watched == mk_data_final) && saida(event))
        saiDaData(static_cast<QLineEdit*>(watched), mk_data_inicial, mk_data_final);
    return TfrmCustomBase::eventFilter(watched, event);
}

void Tfrm_relatorio_aberta::FormShow(QObject* Sender)
{
    // The base window goes first, so the period of the current month is written after whatever it
    // sets up.
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::PeriodoMesAtual(mk_data_inicial, mk_data_final, 10);
}

void Tfrm_relatorio_aberta::spbtnPesqVacinaClick() { pesquisaVacina(this, ck_vacina, edt_vacina); }

void Tfrm_relatorio_aberta::bt_okClick()
{
    // Checked again on printing, because saiDaData only warns about a bad date and does not keep
    // the user in the edit.
    if (TFuncaoGeral::PeriodoInvalido(mk_data_inicial, mk_data_final)) return;
    // The left join keeps vials whose laboratory is not registered, while the inner join drops
    // those whose vaccine is not in medic. Both ends of the period are included. Ordering by code
    // after the name keeps the rows of two vaccines with the same short name from mixing. The list
    // filter is added as text and brings no placeholders, so only the two dates are bound.
    const QString sql = QStringLiteral("select m.nomeabr, a.lab, a.lote, a.data, a.hora, f.nome_fornecedores, a.vacina "
                                       "from vacinas_abe a inner join medic m on m.cod = a.vacina "
                                       "left join fornecedores f on f.codi_fornecedores = a.lab "
                                       "where a.data between ? and ?")
        + TFuncaoGeral::FiltroListaMarcado(ck_vacina, QStringLiteral("a.vacina"), edt_vacina, false)
        + QStringLiteral(" order by m.nomeabr, a.vacina, a.data, a.hora");
    Tfrm_rel_aberta rel;
    // Set before imprime, which fills and shows the layout in the same call.
    if (ck_avancar->isChecked()) rel.QRGroup1->Header().ForceNewPage = true;
    rel.data_inicial->Text = mk_data_inicial->text();
    rel.data_final->Text = mk_data_final->text();
    imprime(this, rel, sql,
            {TFuncaoGeral::TextoParaData(mk_data_inicial->text()), TFuncaoGeral::TextoParaData(mk_data_final->text())},
            [](DbTransaction&, const QVariantList& l, TClientDataSet* ds) {
                // An unknown or missing laboratory: "Não Informado".
                const QString labo = l[1].isNull() || l[5].isNull() ? QStringLiteral("Não Informado") : l[5].toString();
                // The indexes follow the column order of the select above, so a column added in
                // the middle of it shifts them.
                ds->SetValue(QStringLiteral("CODVAC"), l[6]);
                ds->SetValue(QStringLiteral("NOMEABR"), l[0].toString());
                ds->SetValue(QStringLiteral("LABO"), labo);
                ds->SetValue(QStringLiteral("LOTE"), l[2].toString());
                ds->SetValue(QStringLiteral("DATA"), l[3].toDate());
                ds->SetValue(QStringLiteral("HORA"), l[4].toString());
            });
}

// ------------------------------------------------------------ calendar

Tfrm_relatorio_calendario::Tfrm_relatorio_calendario(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frm_relatorio_calendario"));
    setWindowTitle(QStringLiteral("Relat. Calendário das Vacinas"));
    ck_vacina = marca(this, "ck_vacina", QStringLiteral("Vacina:"));
    edt_vacina = lista(this, "edt_vacina", ck_vacina);
    spbtnPesqVacina = pesquisa(this, "spbtnPesqVacina");
    spbtnPesqVacina->setAccessibleName(QStringLiteral("Pesquisar vacina"));
    ck_avancar = marca(this, "ck_avancar", QStringLiteral("Avançar Página"));
    bt_ok = botao<QPushButton>(this, "bt_ok", QStringLiteral("&Imprimir"));
    bt_fechar = botao<QPushButton>(this, "bt_fechar", QStringLiteral("&Fechar"));
    auto* g = new QGridLayout;
    g->addWidget(ck_vacina, 0, 0);
    g->addWidget(edt_vacina, 0, 1);
    g->addWidget(spbtnPesqVacina, 0, 2);
    g->addWidget(ck_avancar, 1, 0, 1, 2);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    rd_nome = ordem(this, v, {{"rd_nome", "Nome"}});
    v->addLayout(linhaDeBotoes({bt_ok, bt_fechar}));
    connect(spbtnPesqVacina, &QPushButton::clicked, this, &Tfrm_relatorio_calendario::spbtnPesqVacinaClick);
    connect(bt_ok, &QPushButton::clicked, this, [this] {
        try {
            bt_okClick();
        } catch (const EAbort&) {
        }
    });
    connect(bt_fechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

bool Tfrm_relatorio_calendario::eventFilter(QObject* watched, QEvent* event)
{
    // This window has no period, so F2 in the vaccine list is the only event handled here.
    if (watched == edt_vacina && teclaF2(event)) {
        spbtnPesqVacinaClick();
        return true;
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void Tfrm_relatorio_calendario::spbtnPesqVacinaClick() { pesquisaVacina(this, ck_vacina, edt_vacina); }

void Tfrm_relatorio_calendario::bt_okClick()
{
    // The neutral "1 = 1" gives the filter something to follow, because its text continues an
    // existing where clause. Within a vaccine the rows run by age and then by dose type.
    const QString sql = QStringLiteral("select m.nomeabr, c.tipo, c.idade, c.codvacina from vacina_cal c "
                                       "inner join medic m on m.cod = c.codvacina where 1 = 1")
        + TFuncaoGeral::FiltroListaMarcado(ck_vacina, QStringLiteral("c.codvacina"), edt_vacina, false)
        + QStringLiteral(" order by m.nomeabr, c.codvacina, c.idade, c.tipo");
    Tfrm_rel_calendario rel;
    if (ck_avancar->isChecked()) rel.QRGroup1->Header().ForceNewPage = true;
    imprime(this, rel, sql, {}, [](DbTransaction&, const QVariantList& l, TClientDataSet* ds) {
        ds->SetValue(QStringLiteral("CODVAC"), l[3]);
        ds->SetValue(QStringLiteral("NOMEABR"), l[0].toString());
        // The numeric type is replaced by its name here, after the query has sorted by the number.
        ds->SetValue(QStringLiteral("DOSE"), nomeDose(l[1].toInt()));
        ds->SetValue(QStringLiteral("IDADE"), l[2]);
    });
}

// ------------------------------------------------------------ campaigns

Tfrm_relatorio_campanha::Tfrm_relatorio_campanha(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frm_relatorio_campanha"));
    setWindowTitle(QStringLiteral("Relatório de Campanhas"));
    mk_data_inicial = editData(this, "mk_data_inicial");
    mk_data_final = editData(this, "mk_data_final");
    ck_vacina = marca(this, "ck_vacina", QStringLiteral("Vacina:"));
    edt_vacina = lista(this, "edt_vacina", ck_vacina);
    spbtnPesqVacina = pesquisa(this, "spbtnPesqVacina");
    spbtnPesqVacina->setAccessibleName(QStringLiteral("Pesquisar vacina"));
    ck_campanha = marca(this, "ck_campanha", QStringLiteral("Campanha:"));
    edt_campanha = lista(this, "edt_campanha", ck_campanha);
    spbtnPesqCamp = pesquisa(this, "spbtnPesqCamp");
    spbtnPesqCamp->setAccessibleName(QStringLiteral("Pesquisar campanha"));
    ck_avancar = marca(this, "ck_avancar", QStringLiteral("Avançar Página"));
    bt_ok = botao<QPushButton>(this, "bt_ok", QStringLiteral("&Imprimir"));
    bt_fechar = botao<QPushButton>(this, "bt_fechar", QStringLiteral("&Fechar"));
    auto* g = new QGridLayout;
    g->addWidget(rotulo(QStringLiteral("Data Inicial:"), mk_data_inicial, this), 0, 0);
    g->addWidget(mk_data_inicial, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Data Final:"), mk_data_final, this), 0, 2);
    g->addWidget(mk_data_final, 0, 3);
    g->addWidget(ck_vacina, 1, 0);
    g->addWidget(edt_vacina, 1, 1, 1, 3);
    g->addWidget(spbtnPesqVacina, 1, 4);
    g->addWidget(ck_campanha, 2, 0);
    g->addWidget(edt_campanha, 2, 1, 1, 3);
    g->addWidget(spbtnPesqCamp, 2, 4);
    g->addWidget(ck_avancar, 3, 0, 1, 2);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    // The second button comes back in rd_data; despite its name it is labelled "Nome" and selects
    // the order by campaign name.
    rd_codigo = ordem(this, v, {{"rd_codigo", "Código"}, {"rd_data", "Nome"}}, &rd_data);
    v->addLayout(linhaDeBotoes({bt_ok, bt_fechar}));
    connect(spbtnPesqVacina, &QPushButton::clicked, this, &Tfrm_relatorio_campanha::spbtnPesqVacinaClick);
    connect(spbtnPesqCamp, &QPushButton::clicked, this, &Tfrm_relatorio_campanha::spbtnPesqCampClick);
    connect(bt_ok, &QPushButton::clicked, this, [this] {
        try {
            bt_okClick();
        } catch (const EAbort&) {
        }
    });
    connect(bt_fechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

bool Tfrm_relatorio_campanha::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edt_vacina && teclaF2(event)) {
        spbtnPesqVacinaClick();
        return true;
    }
    // Each list opens its own search, so the two F2 cases must stay separate.
    if (watched == edt_campanha && teclaF2(event)) {
        spbtnPesqCampClick();
        return true;
    }
    if ((watched == mk_data_inicial || watched == mk_data_final) && saida(event))
        saiDaData(static_cast<QLineEdit*>(watched), mk_data_inicial, mk_data_final);
    return TfrmCustomBase::eventFilter(watched, event);
}

void Tfrm_relatorio_campanha::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::PeriodoMesAtual(mk_data_inicial, mk_data_final, 10);
}

void Tfrm_relatorio_campanha::spbtnPesqVacinaClick() { pesquisaVacina(this, ck_vacina, edt_vacina); }

void Tfrm_relatorio_campanha::spbtnPesqCampClick()
{
    // As with the vaccines, nothing is searched while the campaign list is switched off.
    if (!ck_campanha->isChecked()) return;
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("NOME"), QStringLiteral("Nome da Campanha"), QString(), 270);
    const QString c = p->Pesquisa(QStringLiteral("Campanha"), QStringLiteral("COD"), QStringLiteral("NOME"),
                                  QStringLiteral("Select Cod, Nome from vacina_camp order by Nome"), false);
    if (!c.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edt_campanha, c);
}

void Tfrm_relatorio_campanha::bt_okClick()
{
    if (TFuncaoGeral::PeriodoInvalido(mk_data_inicial, mk_data_final)) return;
    // The two list filters add up: with both boxes marked, a campaign must match a listed campaign
    // code and a listed vaccine code as well as the period. A campaign whose vaccine is not in
    // medic is dropped by the inner join.
    const QString sql = QStringLiteral("select c.cod, c.nome, c.data, c.qtd, m.nomeabr from vacina_camp c "
                                       "inner join medic m on m.cod = c.codvacina where c.data between ? and ?")
        + TFuncaoGeral::FiltroListaMarcado(ck_campanha, QStringLiteral("c.cod"), edt_campanha, false)
        + TFuncaoGeral::FiltroListaMarcado(ck_vacina, QStringLiteral("c.codvacina"), edt_vacina, false)
        + (rd_codigo->isChecked() ? QStringLiteral(" order by c.cod") : QStringLiteral(" order by c.nome"));
    Tfrm_rel_campanha rel;
    // The page break is set on the detail band, so it applies to each campaign and not to a group
    // as in the other listings.
    if (ck_avancar->isChecked()) rel.DetailBand1->ForceNewPage = true;
    rel.data_inicial->Text = mk_data_inicial->text();
    rel.data_final->Text = mk_data_final->text();
    imprime(this, rel, sql,
            {TFuncaoGeral::TextoParaData(mk_data_inicial->text()), TFuncaoGeral::TextoParaData(mk_data_final->text())},
            [](DbTransaction&, const QVariantList& l, TClientDataSet* ds) {
                ds->SetValue(QStringLiteral("COD"), l[0]);
                ds->SetValue(QStringLiteral("NOME"), l[1].toString());
                ds->SetValue(QStringLiteral("DATA"), l[2].toDate());
                ds->SetValue(QStringLiteral("QTD"), l[3]);
                ds->SetValue(QStringLiteral("NOMEABR"), l[4].toString());
            });
}

// ------------------------------------------------------------ vaccination card

Tfrm_relatorio_vacinacao::Tfrm_relatorio_vacinacao(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frm_relatorio_vacinacao"));
    setWindowTitle(QStringLiteral("Relatório de Ficha de Vacinação"));
    ck_paciente = marca(this, "ck_paciente", QStringLiteral("Paciente:"));
    edt_paciente = lista(this, "edt_paciente", ck_paciente);
    spbtnPesqPac = pesquisa(this, "spbtnPesqPac");
    spbtnPesqPac->setAccessibleName(QStringLiteral("Pesquisar paciente"));
    ck_vacina = marca(this, "ck_vacina", QStringLiteral("Vacinas:"));
    edt_vacina = lista(this, "edt_vacina", ck_vacina);
    spbtnPesqVac = pesquisa(this, "spbtnPesqVac");
    spbtnPesqVac->setAccessibleName(QStringLiteral("Pesquisar vacina"));
    cbx_tipo = componente<QComboBox>(this, "cbx_tipo");
    // The order of these items is tied to the tipos table in bt_okClick, which is indexed by the
    // position chosen here; a new or moved item needs the same change there.
    cbx_tipo->addItems({QStringLiteral("Todas"), QStringLiteral("1ª Dose"), QStringLiteral("2ª Dose"), QStringLiteral("3ª Dose"),
                        QStringLiteral("1º Reforço"), QStringLiteral("2º Reforço")});
    ck_avancar = marca(this, "ck_avancar", QStringLiteral("Avançar Página"));
    bt_ok = botao<QPushButton>(this, "bt_ok", QStringLiteral("&Imprimir"));
    bt_fechar = botao<QPushButton>(this, "bt_fechar", QStringLiteral("&Fechar"));
    auto* g = new QGridLayout;
    g->addWidget(ck_paciente, 0, 0);
    g->addWidget(edt_paciente, 0, 1);
    g->addWidget(spbtnPesqPac, 0, 2);
    g->addWidget(ck_vacina, 1, 0);
    g->addWidget(edt_vacina, 1, 1);
    g->addWidget(spbtnPesqVac, 1, 2);
    g->addWidget(rotulo(QStringLiteral("Dose da Vacina:"), cbx_tipo, this), 2, 0);
    g->addWidget(cbx_tipo, 2, 1);
    g->addWidget(ck_avancar, 3, 0, 1, 2);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    rd_nome = ordem(this, v, {{"rd_nome", "Nome"}});
    v->addLayout(linhaDeBotoes({bt_ok, bt_fechar}));
    connect(spbtnPesqPac, &QPushButton::clicked, this, &Tfrm_relatorio_vacinacao::spbtnPesqPacClick);
    connect(spbtnPesqVac, &QPushButton::clicked, this, &Tfrm_relatorio_vacinacao::spbtnPesqVacClick);
    connect(bt_ok, &QPushButton::clicked, this, [this] {
        try {
            bt_okClick();
        } catch (const EAbort&) {
        }
    });
    connect(bt_fechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

bool Tfrm_relatorio_vacinacao::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edt_paciente && teclaF2(event)) {
        spbtnPesqPacClick();
        return true;
    }
    if (watched == edt_vacina && teclaF2(event)) {
        spbtnPesqVacClick();
        return true;
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void Tfrm_relatorio_vacinacao::spbtnPesqPacClick()
{
    if (!ck_paciente->isChecked()) return;
    TfrmPesquisaPacientes p(this);
    QString codigo;
    // The code comes back through the reference argument; if it is still empty, the patient list
    // is not changed.
    p.Pesquisa(codigo);
    if (!codigo.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edt_paciente, codigo);
}

void Tfrm_relatorio_vacinacao::spbtnPesqVacClick()
{
    if (!ck_vacina->isChecked()) return;
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("NOMEABR"), QStringLiteral("Nome da Vacina"), QString(), 280);
    const QString c = p->Pesquisa(QStringLiteral("Vacina"), QStringLiteral("COD"), QStringLiteral("NOMEABR"),
                                  QStringLiteral("Select Cod, Nomeabr from Medic where Vacina = 1 order by Nomeabr"), false);
    if (!c.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edt_vacina, c);
}

// Pairs patients with calendar entries through a join on "1 = 1" and lets the conditions cut the
// result down: 3 patients and 20 entries give at most 60 rows. Each row then shows the dose given,
// or its state when none was given. Without a patient filter the list grows with the whole patient
// table.
void Tfrm_relatorio_vacinacao::bt_okClick()
{
    // Maps the position in cbx_tipo to the stored dose type, as the two part ways after the third
    // dose: "3ª Dose" is position 3 and type 3, but "1º Reforço" is position 4 and type 6.
    // Position 0 is "Todas" and is never looked up.
    static const int tipos[] = {0, 1, 2, 3, 6, 7};
    // Both filters are used again in the query of the doses, so the aliases p and c must mean
    // pacientes and vacina_cal in both statements.
    const QString filtroPac = TFuncaoGeral::FiltroListaMarcado(ck_paciente, QStringLiteral("p.codi_pacientes"),
                                                               edt_paciente, false);
    const QString filtroVac = TFuncaoGeral::FiltroListaMarcado(ck_vacina, QStringLiteral("c.codvacina"), edt_vacina, false);
    // A vaccine no longer in use is listed only for a patient given a dose of it.
    QString sql = QStringLiteral("select p.nome_pacientes, m.nomeabr, c.cod, c.tipo, c.idade, p.nasc_pacientes, p.codi_pacientes, "
                                 "m.ativo, c.codvacina from vacina_cal c inner join medic m on m.cod = c.codvacina "
                                 "inner join pacientes p on 1 = 1 where ")
        + TVacinaEmUso::Condicao(QStringLiteral("p.codi_pacientes")) + filtroPac + filtroVac;
    QVariantList parametros;
    // A combo box without a selection reports -1, which is raised to 0 and so means all types; the
    // upper bound keeps the index inside tipos.
    const int escolha = qBound(0, cbx_tipo->currentIndex(), 5);
    if (escolha > 0) {
        // The placeholder and its value are added together, so the count of parameters matches the
        // statement in either case.
        sql += QStringLiteral(" and c.tipo = ?");
        parametros << tipos[escolha];
    }
    // The patient code follows the name so that namesakes are not mixed, and the vaccine code does
    // the same for equal short names.
    sql += QStringLiteral(" order by p.nome_pacientes, p.codi_pacientes, m.nomeabr, c.codvacina, c.tipo");
    Tfrm_rel_vacinacao rel;
    if (ck_avancar->isChecked()) rel.QRGroup1->Header().ForceNewPage = true;
    // The doses of the patients listed, read once; of several doses of one
    // entry the earliest is shown.
    QHash<QPair<qint64, qint64>, QPair<QDate, QString>> doses;
    // A flag of its own, because an empty hash is also a valid result; testing the hash would
    // repeat the query for every row when no patient has a dose.
    bool dosesLidas = false;
    // Capturing by reference is valid because imprime calls the function before it returns, while
    // these locals still exist.
    imprime(this, rel, sql, parametros, [&](DbTransaction& tr, const QVariantList& l, TClientDataSet* ds) {
        // Reading on the first row means that an empty list costs no second query, and that the
        // doses come from the same transaction as the list.
        if (!dosesLidas) {
            dosesLidas = true;
            // The dose type chosen is not applied here; doses of other types are read too but
            // never looked up, since the rows only ask for their own entries.
            const QString sqlDoses = QStringLiteral("select vh.codpac, vh.coddose, vh.data, vh.lote from vacina_his vh "
                                                    "inner join pacientes p on p.codi_pacientes = vh.codpac "
                                                    "inner join vacina_cal c on c.cod = vh.coddose where 1 = 1")
                + filtroPac + filtroVac + QStringLiteral(" order by vh.data desc, vh.cod desc");
            // The latest dose comes first and insert replaces the value of an existing key, so the
            // last one written is the earliest: doses of 10/03 and 05/01 for one entry leave
            // 05/01. On the same date the lower code remains. Changing the sort order would change
            // the dose shown.
            for (const QVariantList& d : tr.select(sqlDoses))
                doses.insert({d[0].toLongLong(), d[1].toLongLong()}, {d[2].toDate(), d[3].toString()});
        }
        ds->SetValue(QStringLiteral("CODPAC"), l[6]);
        ds->SetValue(QStringLiteral("NOME_PACIENTES"), l[0].toString());
        ds->SetValue(QStringLiteral("CODVAC"), l[8]);
        ds->SetValue(QStringLiteral("NOMEABR"), l[1].toString());
        ds->SetValue(QStringLiteral("DOSE"), nomeDose(l[3].toInt()));
        // The key is the patient code and the calendar entry code, in the same order as codpac and
        // coddose above.
        const auto d = doses.constFind({l[6].toLongLong(), l[2].toLongLong()});
        if (d != doses.constEnd()) {
            // Written as text, because the same field also carries "ATRASADA" or a blank date to
            // fill in by hand.
            ds->SetValue(QStringLiteral("DATA"), d->first.toString(QStringLiteral("dd/MM/yyyy")));
            ds->SetValue(QStringLiteral("LOTE"), d->second);
        } else {
            const QDate nasc = l[5].toDate();
            const bool ativa = TVacinaEmUso::Ativa(l[7]);
            // Without a valid birth date no age can be worked out, so the dose is not called late.
            // Otherwise the entry's age, the patient's age in months and whether the vaccine is in
            // use decide it.
            const bool atrasada = nasc.isValid() && TVacinaEmUso::DoseAtrasada(ativa, l[4].toInt(), TFuncaoGeral::IdadeEmMeses(nasc));
            // A dose of a vaccine no longer in use is not to come either.
            ds->SetValue(QStringLiteral("DATA"), atrasada ? QStringLiteral("ATRASADA")
                                                 : ativa  ? QStringLiteral("__/__/____")
                                                          : QString());
            ds->SetValue(QStringLiteral("LOTE"), QString());
        }
    });
}
