/*
 * Fills the parameter tables with their starting rows: CONFIG_AUX from the flag, day and value
 * tables below, and usuariosconf with one row per user and switch. The Semeia functions walk those
 * tables and hand each entry to GravaConfigAux or GravaConfigUsuario, which insert what is absent
 * and leave existing rows as they are, so a repeated run adds just the gaps. Each insert commits
 * on its own and is tried again after a collision with another workstation. TipoConfig is shared
 * state: each CONFIG_AUX seeder sets it before its first insert, because GravaConfigAux writes it
 * as the row's TIPO.
 */
#include "UConfig_Grava.h"

#include "Abort.h"
#include "Db.h"
#include "LocalSettings.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UErroBanco.h"
#include "UFuncaoGeral.h"

#include <QVector>

namespace {

// Parameter groups, in the order of NomeGrupoConfig.
enum { gGeral = 1, gArquivos, gFarmacia, gAmbulatorio, gAgendamentos, gBeneficios, gVigilancia, gTransporte,
       // The values run from 1 to 9 and index the name array in NomeGrupoConfig, minus one. A new
       // group must be added here at the end, in that array and in its upper limit of 9; inserting
       // one in the middle shifts the names of all groups after it.
       gRelatorios };

// One CONFIG_AUX row of kind "F". It carries no days and no value, so SemeiaParametrosFlag passes
// -1 and a null text and both columns are stored as null. The texts are UTF-8 and go through u8,
// which keeps the accents of the descriptions.
struct TSementeFlag {
    int grupo;
    const char* campo;
    // Starting value of the switch, "S" or "N". It counts just for the first insert: changing it
    // here does not alter rows that a database already has.
    const char* flag;
    const char* descricao;
};

// One CONFIG_AUX row of kind "D", with FLAG and VALOR stored as null. The number is not a count of
// days in every row: some hold an age, a code, a quantity or a number of columns, as the
// description tells.
struct TSementeDias {
    int grupo;
    const char* campo;
    // 0 is stored as the number 0. GravaConfigAux turns just -1 into null, so -1 cannot be used
    // here as a real value.
    int dias;
    const char* descricao;
};

// One switch that each user gets in usuariosconf. Some names also occur among the flags, such as
// Backup_Automat; these are separate parameters in separate tables, looked up by separate
// functions.
struct TSementeUsuario {
    const char* campo;
    // A column named here must also be in the select list of usuariosSemConfig, since its value is
    // looked up in that result.
    const char* coluna;   // column of USUARIOS, nullptr: the default
};

// Flag rows (kind "F"), by group, in seeding order.
const TSementeFlag kFlags[] = {
    {gGeral, "Letra_Maiuscula", "N", "Tornar todas as letras digitadas em maiúsculas"},
    {gGeral, "Assist_Social", "N", "Assistência Social (Bolsa Família)"},
    {gGeral, "Pesq_NomePaciente", "N", "Pesquisar Paciente pelas Iniciais do Nome"},
    {gGeral, "Backup_Automat", "N", "Fazer Backup Local Automático da Base de Dados"},
    {gGeral, "Mens_Geral", "N", "Mostrar Mensagens gerais para todos os usuários"},
    {gGeral, "Atual_Gener_FAA", "N", "Atualiza Generator na Tabela de Atendimento / FAA"},
    {gGeral, "Tamanho_Icone", "N", "Icones de Atalho em Tamanho Reduzido"},
    {gGeral, "Bloquear_Icone", "N", "Bloquear alteração dos Ícones de Atalho"},
    {gGeral, "Paciente_Alergia", "S", "Avisar se Paciente tem Alergia de Medicamento"},
    {gGeral, "Login_UPS_Almox", "S", "Validar UPS e Almoxarifado no login do sistema"},
    {gGeral, "Outro_Municipio", "S", "Avisar quando Paciente é de outro município"},
    {gGeral, "CorGrid_Pesquisa", "N", "Cores nas linhas das Telas de Pesquisa"},
    {gGeral, "Concorrencia", "N", "Administrador aguarda liberação (Concorrencia.txt) antes de gravar"},
    {gGeral, "Usuario_Conectado", "N", "Grava Usuários que estão conectados no sistema"},
    {gGeral, "Bloq_Outro_Municipio", "N", "Bloquear quando Paciente reside em outro município"},
    {gGeral, "Bloq_Atend_Feriado", "S", "Bloquear atendimentos / agendamentos nos feriados"},

    {gArquivos, "SUS_Obrigatorio", "N", "Exige que seja cadastrado Cartao do SUS do Paciente"},
    {gArquivos, "CPF_Obrigatorio", "N", "Exige que seja cadastrado CPF do Paciente"},
    {gArquivos, "FONE_Obrigatorio", "N", "Exige digitação de um Telefone para o paciente"},
    {gArquivos, "Titulo_Eleitor", "N", "Exige que seja cadastrado Título de Eleitor do Paciente"},
    {gArquivos, "RG_Obrigatorio", "N", "Exige que seja cadastrado RG do Paciente"},
    {gArquivos, "CNS_Obrigatorio", "N", "Exige que seja cadastrado CNS do Profissional"},
    {gArquivos, "Prontuario_Obrigat", "N", "Exige que seja cadastrado Número do Prontuário do Paciente"},

    {gFarmacia, "NF_Entrada", "N", "Exige Número da Nota Fiscal nas Entradas por Compra"},
    {gFarmacia, "Medico_Distrib", "N", "Exige Médico na Distribuição de Medicamentos"},
    {gFarmacia, "Transf_Confirm", "N", "Confirmar recebimento das Transferências entre Almoxarifados"},
    {gFarmacia, "Controle_Financ", "N", "Se faz Controle financeiro das requisições"},
    {gFarmacia, "Preco_Medicam", "N", "Digitar Valor Total na Entrada de Medicamentos"},
    {gFarmacia, "Medic_F2_Almox", "N", "Pesquisa de Medicamentos (F2) com Estoque apenas do Almoxarifado"},
    {gFarmacia, "Exige_Lote_Medic", "N", "Permite Lote genérico (SL) nas Entradas dos Medicamentos"},
    {gFarmacia, "Exige_Lote_Mater", "N", "Permite Lote genérico (SL) nas Entradas dos Materias"},
    {gFarmacia, "Selec_UltimoLote", "N", "Selecionar o Lote na Distribuição quando houver mais de um"},
    {gFarmacia, "AvisarUPS_Distrib", "N", "Avisar na Distribuição se Paciente pertence a outra UPS"},
    {gFarmacia, "Bematech MP-4000", "N", "Configurar para Modelo Bematech MP-4000 TH"},
    {gFarmacia, "Bematech_Saida_Med", "N", "Imprimir Saída de Medicamentos na impressora Bematech"},
    {gFarmacia, "Bematech_Saida_Mat", "N", "Imprimir Saída de Materiais na impressora Bematech"},
    {gFarmacia, "Bematech_Entrada_Mat", "N", "Imprimir Entrada de Materiais na impressora Bematech"},
    {gFarmacia, "Bematech_Entrada_Med", "N", "Imprimir Entrada de Medicamentos na impressora Bematech"},
    {gFarmacia, "Grupo_Classe_Rel", "N", "Relatório de Grupo de Classe com Preço da Última Entrada"},
    {gFarmacia, "Pesq_Medic_Classe", "N", "Pesquisar Medicamento pela Classe na Entrada"},
    {gFarmacia, "Relat_Almox_Autor", "N", "Imprimir apenas dos almoxarifados autorizados"},
    {gFarmacia, "Entr_Medic_Classe", "N", "Entrada de Medicamentos apenas das Classes autorizadas ao usuário"},
    {gFarmacia, "Distrib_Quick", "N", "Imprimir Comprovante do Gerador ao gravar a Distribuição"},
    {gFarmacia, "Complemento_Classe", "S", "Valor Complementar do Grupo de Classe do Material"},
    {gFarmacia, "Estoque_Sincroniz", "S", "Atualizar Estoque na Sincronização de bases (Menu Ferramentas)"},
    {gFarmacia, "Bloq_Alt_Farm_Compet", "S", "Bloquear alterações na Farmácia em competencias anteriores"},
    {gFarmacia, "Estoque_Preco_Medio", "N", "Implantação de Estoque de Medicamentos pelo Preço Médio"},
    {gFarmacia, "Excluir_Sem_Moviment", "N", "Excluir Saldos zerados sem Movimentação do Estoque"},
    {gFarmacia, "Excluir_Mov_Entrada", "S", "Verificar Movimentação para Excluir Entradas do Estoque "},
    {gFarmacia, "Lote_Maiusculas", "N", "Digitação do LOTE apenas com letras maiúsculas"},

    {gAmbulatorio, "FAA_Sugere_Med", "N", "Sugerir Médico das últimas FAAs na Recepção"},
    {gAmbulatorio, "FAA_Sugere_Enf", "N", "Sugerir Enfermeira das últimas FAAs na Recepção"},
    {gAmbulatorio, "Triag_Usuario", "N", "Triagem - Mesmo usuário que digitou a FAA"},
    {gAmbulatorio, "Triag_Proced", "N", "Triagem - Aceita Procedimento Duplicado"},
    {gAmbulatorio, "AIH_Comprovante", "N", "Título do Comprovante de A.I.Hospitalar"},
    {gAmbulatorio, "FAA_Sugere_Motivo", "N", "Não sugerir Motivo do Atendimento na Recepção"},
    {gAmbulatorio, "FAA_Odonto", "N", "Imprimir FAA de Odontologia para Especialidade 30"},
    {gAmbulatorio, "FAA_OutrosMed", "N", "Pesquisar FAAs de todos os profissionais permitidos na Consulta"},
    {gAmbulatorio, "Triagem_Recepcao", "S", "Preencher Triagem na recepção"},
    {gAmbulatorio, "Obrig_dado_pac_recep", "N", "Exigir Cadastro completo do Paciente na Recepção"},
    {gAmbulatorio, "AvisarUPS_FAA", "N", "Não avisar na Recepção se Paciente pertence a outra UPS"},
    {gAmbulatorio, "CruzaBPA_CBO", "N", "Bloquear Cruzamento de CBO com Procedimentos para o BPA"},
    {gAmbulatorio, "CruzaBPA_CID", "N", "Bloquear Cruzamento de CID com Procedimentos para o BPA"},
    {gAmbulatorio, "Avanca_DigProc", "N", "Avançar para a próxima FAA ao gravar a Digitação de Procedimentos"},
    {gAmbulatorio, "AIH_Gerador", "N", "Usar Comprovante de Autorização AIH do Gerador"},
    {gAmbulatorio, "FAA_Usuario", "N", "Nome do usuário na impressão da FAA"},
    {gAmbulatorio, "FAA_TIPO_ATENDIMENTO", "N", "Tipo de atendimento na impressão da FAA"},
    {gAmbulatorio, "Triagem_Consulta", "N", "Permitir alterar a Triagem na Consulta Médica"},
    {gAmbulatorio, "Registros_APAC_AIH", "N", "Mostra Procedimentos de Registros APAC e AIH"},
    {gAmbulatorio, "Prontuario_Descrim", "N", "Prontuário Discriminado por seções na Consulta Médica"},
    {gAmbulatorio, "FAA_FonePac", "N", "Imprimir telefone/celular na FAA ao lado do endereço"},
    {gAmbulatorio, "Recepcao_Motivo", "N", "Exigir Motivo do Atendimento na Recepção"},
    {gAmbulatorio, "BPA_Valida_Sexo", "S", "Validar Sexo do paciente na digitação do Procedimento"},
    {gAmbulatorio, "BPA_Valida_Idade", "S", "Validar Idade do paciente na digitação do Procedimento"},
    {gAmbulatorio, "Prontuario_F11", "N", "Mostrar Prontuário no F11 na guia de Consulta Médica"},
    {gAmbulatorio, "Estoque_Med_Mat_F9", "N", "Consultar Estoque de Medicamentos / Materiais com F9"},
    {gAmbulatorio, "Preventivo_Atrasado", "S", "Avisar se Exame Preventivo de Colo do Útero está atrasado"},
    {gAmbulatorio, "Data_Plantao_FAA", "N", "Manter a Data da sessão nas FAAs de Plantão (após meia-noite)"},
    {gAmbulatorio, "Laudo_AIH_Carater", "N", "Sugerir caráter de internação URGÊNCIA no laudo AIH"},
    {gAmbulatorio, "Data_da_Competencia", "S",
     "Data de cadastro da digitação BPA deve estar dentro da competência"},
    {gAmbulatorio, "Altera_FAA_Gravada", "N", "Permitir alteração de FAA já gravada"},
    {gAmbulatorio, "Exigir_Convenio_FAA", "N", "Informar Convênio do Paciente na FAA"},
    {gAmbulatorio, "Impr_Convenio_FAA", "N", "Imprimir FAA de acordo com convênio do paciente"},
    {gAmbulatorio, "Consulta_cid", "N", "Preencher Prontuário ao informar CID na Consulta Médica"},
    {gAmbulatorio, "Complex_Unid_Proced", "N",
     "Avisar incompatibilidade de complexidade entre procedimento e unidade"},
    {gAmbulatorio, "Validar_Config_User", "S",
     "Validar profissionais configurados em Cadastro de Usuário -> aba Servidor para lançar consultas"},

    {gAgendamentos, "Exame_Centraliz", "N", "Agendamento de Exames centralizado por UPS"},
    {gAgendamentos, "Exame_QtdporUPS", "N", "Total de Cotas para Exames por UPS e não por Tipo de Exame"},
    {gAgendamentos, "Exame_Bloqueio", "N", "Bloquear Agendamento de Exames ao atingir saldo zero da prefeitura."},
    {gAgendamentos, "Exame_Bloqueio_UPS", "N", "Bloquear Agendamento de Exames ao atingir saldo zero da UPS."},
    {gAgendamentos, "Exame_CotaDiaria", "N", "Usa Cotas Diárias por Local para Agendamento de Exame."},
    {gAgendamentos, "Exame_BloqNorm", "N", "Bloquear Agendamento de Exames Diário Normal."},
    {gAgendamentos, "Exame_BloqEmer", "N", "Bloquear Agendamento de Exames Diário de Emergência."},
    {gAgendamentos, "Central_Limite", "N", "Agendamentos da Central de Marcação com Limite Mensal"},
    {gAgendamentos, "Saldo_Exame", "N", "Mostrar Saldo das Cotas no Agendamento de Exames"},
    {gAgendamentos, "Exame_ServidorUPS", "N", "Mostra Servidores de todas UPS no Agendamento de Exame"},
    {gAgendamentos, "Gera_FAA_Consulta", "N", "Gerar FAA ao registrar o Agendamento de Consulta"},
    {gAgendamentos, "Central_Gerador", "N", "Usar Comprovante do Gerador na Central de Marcação"},
    {gAgendamentos, "Agendar_Mesmo_Pac", "N", "Permitir Agendar o mesmo Paciente mais de uma vez no dia"},
    {gAgendamentos, "Inicio_Escala", "N", "Data inicial da escala do Servidor no agendamento "},
    {gAgendamentos, "Escala_HoraTurno", "N", "Escala do Servidor por Hora / Turno no agendamento"},
    {gAgendamentos, "Central_Quant_Conv", "N", "Central de Marcação - Quantidade Mensal por Convênio"},
    {gAgendamentos, "Bloq_Fim_de_Semana", "N", "Bloquear agendamentos em fim de semana(Sábado e Domingo)"},
    {gAgendamentos, "Bloq_Agendamento", "N", "Bloquear Agendamento de Consultas sem vaga na escala"},
    {gAgendamentos, "Alteracao_dt_Exames", "N", "Permitir Alteração da data de Agendamentos de Exames gravados"},
    {gAgendamentos, "Exame_Data_Anterior", "S", "Permitir Agendamento de Exames com Data Anterior a atual"},

    {gBeneficios, "Imp_Benef_Gravar", "N", "Imprime Benefício após gravar"},
    {gBeneficios, "Ass_Controla_Estoque", "N", "Controlar Estoque dos Benefícios"},
    {gBeneficios, "Ass_Beneficio_Coleti", "N", "Permitir Benefício Coletivo"},
    {gBeneficios, "Ass_Benef_Cota", "N", "Controlar Cotas de Benefícios"},
    {gBeneficios, "Ass_Benef_Cota_B", "N", "Controlar Cotas de Benefícios por Beneficiário"},

    {gVigilancia, "Vacina_Estoque", "N", "Não fazer Controle do Estoque das Vacinas"},
    {gVigilancia, "Vacina_Atrasada", "S", "Avisar se paciente está com vacinação atrasada"},
    {gVigilancia, "Nro_Alvara_Estab", "N", "Número do Alvará igual ao Código do Estabelecimento"},

    {gTransporte, "Transp_Acompanh", "N", "Exigir Acompanhante na Reserva do Transporte"},
    {gTransporte, "Ordem_Viagem_Local", "N", "Ordenar Relatório de Viagem por Local de Destino"},
    {gTransporte, "Ordem_Pesq_Reserva", "N", "Ordenar Pesquisa da Reserva por Nome Motorista / Data Saida"},

    {gRelatorios, "Agendam_Contabil", "N", "Imprimir Valores (Contábil) nos Relatórios de Agendamentos"},
    {gRelatorios, "Comprovante_2vias", "N", "Impressão do Comprovante do Gerador em 2 vias"},
};

// Day rows (kind "D"), in seeding order.
const TSementeDias kDias[] = {
    {gFarmacia, "Valid_Medic", 0, "Dias para avisar Vencimento da Validade do Medicamento"},
    {gFarmacia, "Valid_Mater", 0, "Dias para avisar Vencimento da Validade do Material"},
    {gFarmacia, "Distr_Consulta", 30, "Dias para Consultar a Distribuição de Medicamento"},
    {gFarmacia, "Distr_Altera", 0, "Dias para Alterar uma Distribuição de Medicamento"},
    {gFarmacia, "Distr_Exclui", 0, "Dias para Excluir uma Distribuição de Medicamento"},
    {gFarmacia, "Retir_Medic", 0, "Dias para aviso de retirada de medicamento"},
    {gAmbulatorio, "FAA_Consulta", 30, "Dias para Consultar a Recepcao (FAA)"},
    {gAmbulatorio, "FAA_Altera", 0, "Dias para Alterar uma Recepcao (FAA)"},
    {gAmbulatorio, "FAA_Exclui", 0, "Dias para Excluir uma Recepcao (FAA)"},
    {gAmbulatorio, "Repet_Consulta", 0, "Dias para aviso de remarcação de Consulta Médica"},
    {gAgendamentos, "Prox_Consulta", 0, "Dias para próxima consulta (Não Comparecida)"},
    {gAgendamentos, "CMI_Reconsulta", 0, "Dias para Marcação de Reconsulta na CMI"},
    {gGeral, "Idade_Adol", 0, "Idade máxima (em anos) para ser considerado Adolescente"},
    {gGeral, "Idade_Idoso", 0, "Idade mínima (em anos) para ser considerado Idoso"},
    {gAgendamentos, "Repet_Exame", 0, "Dias para aviso de remarcação de Exame Médico"},
    {gFarmacia, "Antecip_Distrib", 0, "Dias para antecipação de Distribuição de Medicamento"},
    {gAmbulatorio, "CodExam_Prevent", 0, "Código do Exame Preventivo de Colo do Útero"},
    {gAmbulatorio, "CodFunc_Prevent", 0, "Código do Médico do Preventivo de Colo do Útero"},
    {gAgendamentos, "Agend_CM_Cons", 30, "Dias para Consulta Agendamentos da Central Marcação"},
    {gAgendamentos, "Exame_Consulta", 30, "Dias para Consultar os Exames Médicos"},
    {gAgendamentos, "CMI_Consulta", 30, "Dias para Consultar os Agendamentos na CMI"},
    {gAmbulatorio, "QtdFAA_Sugerir", 0, "Quantidade de FAAs para sugerir Médico / Enfermeira"},
    {gAgendamentos, "Agend_CM_Espera", 0, "Dias para Consultar Lista de Espera da Central Marcação"},
    {gFarmacia, "Retir_Mater", 0, "Dias para aviso de retirada de material"},
    {gAgendamentos, "Agend_Med_Pesq", 0, "Dias para pesquisar Agendamento de Consulta Médica"},
    {gAgendamentos, "Agend_CM_Remarc", 0, "Dias para Reagendamentos de Especialidade na Central Marcação"},
    {gVigilancia, "IdadeMax_Vacina", 0, "Idade máxima para avisar que vacina está atrasada"},
    {gAmbulatorio, "Fertil_Inicio", 15, "Idade inicial do periodo fértil (Exame Preventivo)"},
    {gAmbulatorio, "Fertil_Termino", 59, "Idade final do periodo fértil (Exame Preventivo)"},
    {gTransporte, "Saida_Transporte", 15, "Dias para Data de Saída da reserva do transporte"},
    {gAgendamentos, "BPA_Ind_Consulta", 30, "Dias para Consultar Agendamento de BPA Individualizado"},
    {gAgendamentos, "Cotas_Laborator", 30, "Dias para mostrar próximas Cotas Laboratoriais dos Exames"},
    {gAmbulatorio, "Laudo_Consulta", 15, "Dias para Consulta do Laudo de Internação Hospitalar"},
    {gFarmacia, "FAA_Vinc_Distrib", 5, "Dias para verificar FAA vinculada a distribuição"},
    {gAgendamentos, "Agend_CM_Alter", 90, "Dias para Alteração de Agendamentos da Central Marcação"},
    {gFarmacia, "Coluna_ECF_Distr", 50, "Quant. Colunas no Comprovante(não fiscal) da Distribuição"},
    {gAmbulatorio, "Lcto_Retroat_FchEsus", 30, "Dias para lançamento retroativo das fichas do e-SUS"},
};

// Per-user switches, all with the default "N".
const TSementeUsuario kUsuarios[] = {
    {"Backup_Automat", "Opcao1"},   {"Impress_Distrib", "Opcao2"},  {"MedMat_Vencido", "Opcao3"},
    {"FAA_Outr_Usuario", "Opcao4"}, {"Tela_Padrao_CM", "Opcao5"},   {"Agenda_Comparec", "Opcao6"},
    {"Impress_Recepcao", "IMPFAA"}, {"Novidade_Lida", "NOVIDADES"}, {"Mensagem_UPS", "MENSAGEM"},
    {"Alerta_Preventivo", nullptr}, {"Pesquisa_Zebrado", nullptr},  {"Bloquear_Atalho", "ATALHO"},
    {"Permissao_Duplicar", nullptr}, {"Apenas_Inserir_FAA", nullptr},
};

// Value rows (kind "L"), in seeding order.
const char* const kCamposValor[] = {"Conexao_ODBC", "www_Travenor", "www_Sigtap", "www_DBF_SIA", "GBAK_Firebird"};

// Addresses of the value rows that depend on the installation.
const char* const kCaminhoSigtap = "/tabela-unificada/app/sec/procedimento/publicados/consultar";
const char* const kCaminhoSia = "/siasih/siasih.php";
// Goes into the query part of the address exactly as written, without percent-encoding.
const char* const kIncludeSia = "./sistema/listaarquivos_SIA.php";

// Attempts at one row when another workstation takes our key between our
// read of the next key and our insert.
const int kTentativas = 5;

// Kind of the rows being seeded: "F", "D" or "L".
QString TipoConfig = QStringLiteral("F");

// A null pointer becomes a null QString. SemeiaConfigUsuarios relies on this: a switch without a
// source column arrives as an empty column name and so takes the default.
QString u8(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

// Null for an absent text (a QString never travels as SQL null by itself).
QVariant textoOuNulo(const QString& s) { return s.isNull() ? QVariant() : QVariant(s); }

// Code of the logged-in user for the USUARIO_COD column. It is null when dmGeral does not exist
// yet or its code is blank or not a number, so seeding also works before anyone has logged in.
QVariant usuarioLogado()
{
    // Stays false when dmGeral is null, because toLongLong is then not called; the 0 of that
    // branch is therefore not taken for a user code.
    bool ok = false;
    const qlonglong cod = dmGeral ? dmGeral->CodigoUsuario.trimmed().toLongLong(&ok) : 0;
    return ok ? QVariant(cod) : QVariant();
}

// The statement with its values written in, for the error log only.
QString textoDoComando(const QString& sql, const QVariantList& params)
{
    // Copies the statement and replaces each question mark by the next parameter. For example
    // "usuarios = ? and campo = ?" with 7 and null becomes "usuarios = 7 and campo = null".
    // Question marks inside SQL literals would be replaced too, so this suits statements that have
    // none, like those here.
    QString r;
    int i = 0;
    for (const QChar c : sql) {
        // Once the parameters run out, the remaining question marks are kept, which also keeps
        // params[i] within the list.
        if (c != QLatin1Char('?') || i >= params.size()) {
            r += c;
            continue;
        }
        // The index moves on for null values as well; otherwise later values would land on the
        // wrong placeholder.
        const QVariant& v = params[i++];
        if (!v.isValid() || v.isNull())
            r += QStringLiteral("null");
        else if (v.typeId() == QMetaType::QString)
            r += TFuncaoGeral::TextoSQL(v.toString());
        else
            r += v.toString();
    }
    return r;
}

// Shows the database error together with the filled-in statement and then gives up the operation
// through Abort. The noreturn promise matters to the callers: existeConfigAux and
// existeConfigUsuario have no return after their catch block, and the retry loops count on not
// coming back from here.
[[noreturn]] void falha(const QString& sql, const QVariantList& params, const DbError& erro)
{
    TFuncaoGeral::Mensagem(ErroBanco::Comando(erro, textoDoComando(sql, params)));
    Abort();
}

// One statement in its own transaction on the main connection.
void executa(const QString& sql, const QVariantList& params)
{
    // The commit is reached just when execute did not throw. As every row has its own transaction,
    // an error in a later row leaves the rows committed before it in place, and the next run
    // continues with the missing ones.
    auto tra = dmConexao->SQLConexao.startTransaction();
    tra->execute(sql, params);
    tra->commit();
}

// Another workstation got there first: its row or its key.
bool colisao(const DbError& e) { return e.isUniqueViolation() || e.isDeadlock(); }

// A name in another letter case is the same parameter (the reader takes
// both alike): it is never seeded a second time.
const QString kExisteConfigAux = QStringLiteral("Select c.cod from config_aux c where upper(c.campo) = upper(?)");

// Looks the name up without regard to letter case or group, so the same name under another group
// also counts as present. GravaConfigAux uses it twice: before inserting, and after a collision to
// tell a taken name from a taken key.
bool existeConfigAux(const QString& campo)
{
    try {
        return TFuncaoGeral::AbreSQL2(kExisteConfigAux, {campo}) > 0;
    } catch (const DbError& e) {
        // Not knowing is no "missing": inserting now could double the row.
        falha(kExisteConfigAux, {campo}, e);
    }
}

// Counterpart of the query above for one user: the same switch may exist for other users, so both
// the user's code and the name must match.
const QString kExisteConfigUsuario =
    QStringLiteral("Select c.cod from usuariosconf c where c.usuarios = ? and upper(c.campo) = upper(?)");

// Asked after a collided insert, to learn whether the other workstation wrote this very row. The
// first choice of users comes from usuariosSemConfig instead, with one query for all of them.
bool existeConfigUsuario(const QVariant& usuario, const QString& campo)
{
    try {
        return !dmConexao->SQLConexao.select(kExisteConfigUsuario, {usuario, campo}).isEmpty();
    } catch (const DbError& e) {
        // Answering false would lead to another insert and answering true would skip the user, so
        // an unreadable table stops the operation instead.
        falha(kExisteConfigUsuario, {usuario, campo}, e);
    }
}

// A user who still lacks the switch being seeded. The code is kept as the QVariant that was read
// and is bound again unchanged in the insert.
struct TUsuarioSemConfig {
    QVariant codigo;
    // Stays an invalid, hence null, QVariant when the switch has no source column;
    // ValorConfigUsuario then returns the default before looking at it.
    QVariant origem;   // value of the source column
};

// Users without a row for the switch, with the source column's value.
QVector<TUsuarioSemConfig> usuariosSemConfig(const QString& campo, const QString& colunaOrigem)
{
    // The select names all possible source columns, so one fixed statement serves every switch and
    // the column name is picked from the result, not pasted into the SQL. The not exists part
    // compares names in upper case, as the other lookups do, so a switch stored in another letter
    // case does not come back as missing.
    const QString sql =
        QStringLiteral("Select u.codigo, u.username, u.ativo, u.impfaa, u.novidades, u.mensagem, u.atalho, "
                       "u.opcao1, u.opcao2, u.opcao3, u.opcao4, u.opcao5, u.opcao6, u.opcao7, u.opcao8, u.opcao9 "
                       "from usuarios u where not exists (select c.usuarios from usuariosconf c "
                       "where u.codigo = c.usuarios and upper(c.campo) = upper(?)) order by u.codigo");
    // All rows are collected before the caller starts inserting. The cursor is thus closed and its
    // transaction ended by the time usuariosconf changes, and the loop does not read a table it is
    // writing to.
    QVector<TUsuarioSemConfig> r;
    try {
        auto tra = dmConexao->SQLConexao.startReadTransaction();
        DbStatement st(*tra, sql);
        st.bind(0, campo);
        st.open();
        // The table writes names such as "Opcao1" while the result is searched with "OPCAO1",
        // hence toUpper. The value -1 marks a switch without source column, and any negative index
        // gives the user a null origin.
        const int colOrigem = colunaOrigem.isEmpty() ? -1 : st.columnIndex(colunaOrigem.toUpper());
        while (st.fetch())
            r.append({st.value(QStringLiteral("CODIGO")), colOrigem >= 0 ? st.value(colOrigem) : QVariant()});
        // The cursor is closed before the commit, so the statement is finished while its
        // transaction is still open.
        st.closeCursor();
        tra->commit();
    } catch (const DbError& e) {
        falha(sql, {campo}, e);
    }
    return r;
}

} // namespace

// Returns the spelling under which a CONFIG_AUX name is seeded, whatever letter case and outer
// blanks it comes with: " letra_maiuscula " gives "Letra_Maiuscula". Flags, day rows and value
// rows are searched in that order and the first match wins. A name in none of them gives a null
// QString, which the caller can tell by isNull or isEmpty.
QString NomeSemeadoConfigAux(const QString& campo)
{
    const QString procurado = campo.trimmed();
    auto igual = [&](const char* nome) { return procurado.compare(u8(nome), Qt::CaseInsensitive) == 0; };
    for (const TSementeFlag& s : kFlags)
        if (igual(s.campo)) return u8(s.campo);
    for (const TSementeDias& s : kDias)
        if (igual(s.campo)) return u8(s.campo);
    for (const char* nome : kCamposValor)
        if (igual(nome)) return u8(nome);
    return QString();
}

// The same lookup for the switches of usuariosconf. It is kept apart from the one above because a
// name may exist in both tables; a null QString means that no such switch is seeded.
QString NomeSemeadoConfigUsuario(const QString& campo)
{
    for (const TSementeUsuario& s : kUsuarios)
        if (campo.trimmed().compare(u8(s.campo), Qt::CaseInsensitive) == 0) return u8(s.campo);
    return QString();
}

// This text, not the number, is what GravaConfigAux stores in GRUPO, so changing a name here does
// not rename the rows already written.
QString NomeGrupoConfig(int grupo)
{
    static const char* const nomes[] = {"Geral",        "Arquivos",   "Farmácia",   "Ambulatório", "Agendamentos",
                                        "Benefícios",   "Vigilância", "Transporte", "Relatórios"};
    // Group 3 reads nomes[2], "Farmácia". Numbers outside 1 to 9, such as 0, give an empty text
    // instead of reading beyond the array.
    return grupo >= 1 && grupo <= 9 ? QString::fromUtf8(nomes[grupo - 1]) : QString(QLatin1String(""));
}

// Chooses the first FLAG of a user's switch. Without a source column it is the default; with one,
// the user's old setting is carried over. The default plays no part once a column is named: a null
// or blank origin then gives "N".
QString ValorConfigUsuario(const QString& campo, const QString& padrao, const QString& colunaOrigem,
                           const QVariant& valorOrigem)
{
    if (colunaOrigem.trimmed().isEmpty()) return padrao;
    // The origin of this switch is a number, not a letter: null and 0 give "N" and any other
    // number "S", so 2 becomes "S". Copying it like the other columns would store digits in FLAG.
    // The name is compared with its exact letter case.
    if (campo == QLatin1String("Impress_Recepcao"))
        return valorOrigem.isNull() || valorOrigem.toLongLong() == 0 ? QStringLiteral("N") : QStringLiteral("S");
    // The other columns are copied as text without outer blanks: "S " becomes "S", while null or
    // blanks alone become "N".
    const QString v = valorOrigem.isNull() ? QString() : valorOrigem.toString().trimmed();
    return v.isEmpty() ? QStringLiteral("N") : v;
}

// Inserts one CONFIG_AUX row unless the name exists. A dias of -1 and null texts are stored as
// null, and the row starts as active. The kind is not a parameter: it comes from TipoConfig, so
// the caller must have that set to the kind it means. It returns once the row exists, whoever
// wrote it; any other outcome ends in falha.
void GravaConfigAux(int grupo, int dias, const QString& campo, const QString& descricao, const QString& flag,
                    const QString& valor)
{
    if (existeConfigAux(campo)) return;   // an existing row keeps its values

    const QString sql = QStringLiteral(
        "INSERT INTO CONFIG_AUX (COD, CAMPO, DESCRICAO, GRUPO, TIPO, FLAG, DIAS, VALOR, ATIVO, USUARIO_COD) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // The order must follow the column list of the statement. The first place, COD, is left open
    // here and filled anew in each attempt.
    QVariantList params{QVariant(), campo, descricao, NomeGrupoConfig(grupo), TipoConfig, textoOuNulo(flag),
                        dias == -1 ? QVariant() : QVariant(dias), textoOuNulo(valor), QStringLiteral("S"),
                        usuarioLogado()};
    // No condition ends this loop: it is left by a return or through falha. With kTentativas at 5,
    // collisions one to four lead to another attempt and the fifth is reported.
    for (int tentativa = 1;; ++tentativa) {
        try {
            // The next key has to be read again in every attempt. Another workstation may read the
            // same number before either has inserted; the slower one then collides, and repeating
            // its old key would collide again.
            params[0] = TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("Config_Aux"), QStringLiteral("Cod"));
            executa(sql, params);
            return;
        } catch (const DbError& e) {
            // Errors other than a unique violation or a deadlock would come back in the next
            // attempt, so they are reported at once.
            if (!colisao(e)) falha(sql, params, e);
            // The same parameter written meanwhile by another workstation is
            // fine; otherwise only the key was taken: the next one is tried.
            if (existeConfigAux(campo)) return;
            // Checked after the lookup, so that a row written by the other workstation during the
            // last attempt still counts as success.
            if (tentativa >= kTentativas) falha(sql, params, e);
        }
    }
}

// Gives the switch to every user who lacks it, with the value ValorConfigUsuario derives from the
// user's own column. The users are read once at the start; one created while the loop runs is
// picked up by the next call. A qtd of -1 is stored as null.
void GravaConfigUsuario(const QString& campo, const QString& padrao, const QString& colunaOrigem, int qtd)
{
    const QString sql =
        QStringLiteral("INSERT INTO usuariosconf (USUARIOS, QTD, CAMPO, FLAG, USUARIO_COD) VALUES (?, ?, ?, ?, ?)");
    for (const TUsuarioSemConfig& u : usuariosSemConfig(campo, colunaOrigem)) {
        // Unlike in GravaConfigAux, no key is computed here, so the values stay the same over all
        // attempts and the list can be const.
        const QVariantList params{u.codigo, qtd == -1 ? QVariant() : QVariant(qtd), campo,
                                  ValorConfigUsuario(campo, padrao, colunaOrigem, u.origem), usuarioLogado()};
        for (int tentativa = 1;; ++tentativa) {
            try {
                executa(sql, params);
                // Leaves the attempts and goes on with the next user; a return here would skip all
                // users still to come.
                break;
            } catch (const DbError& e) {
                // The order of the three checks matters: a real error stops first, then a row that
                // now exists ends the attempts, and just a collision without such a row uses up
                // one of the five.
                if (!colisao(e)) falha(sql, params, e);
                if (existeConfigUsuario(u.codigo, campo)) break;   // written by another workstation
                if (tentativa >= kTentativas) falha(sql, params, e);
            }
        }
    }
}

// Writes the rows of kind "F" in table order, which also decides the order in which they receive
// their keys on an empty table.
void SemeiaParametrosFlag()
{
    // Must come before the loop, since GravaConfigAux reads it for every row. The value stays set
    // afterwards, so without this line a run after SemeiaParametrosDias would store the flags as
    // kind "D".
    TipoConfig = QStringLiteral("F");
    for (const TSementeFlag& s : kFlags)
        GravaConfigAux(s.grupo, -1, u8(s.campo), u8(s.descricao), u8(s.flag), QString());
}

// Writes the rows of kind "D". Flag and value are passed as null texts, which textoOuNulo turns
// into SQL null.
void SemeiaParametrosDias()
{
    TipoConfig = QStringLiteral("D");
    for (const TSementeDias& s : kDias)
        GravaConfigAux(s.grupo, s.dias, u8(s.campo), u8(s.descricao), QString(), QString());
}

// Writes the five rows of kind "L", whose texts are partly fixed and partly built from local
// settings. Since existing rows are kept, changing such a setting later has no effect on an
// address that is already stored.
void SemeiaParametrosValor()
{
    TipoConfig = QStringLiteral("L");
    // The addresses and the maker's name are settings of the installation.
    auto ajuste = [](const char* chave, const char* padrao = "") {
        // Blanks around a setting are removed, so a value of blanks alone counts as empty in the
        // checks below.
        return TConfigLocal::Value(QString::fromLatin1(chave), QString::fromLatin1(padrao)).trimmed();
    };
    // Joins server and path with a single slash. The paths start with one, so those at the end of
    // the server are cut first: "host//" and "/siasih/siasih.php" give "host/siasih/siasih.php".
    // The server is taken by value because it is shortened here.
    auto endereco = [](QString servidor, const QString& resto) {
        while (servidor.endsWith(QLatin1Char('/'))) servidor.chop(1);
        // Without a server the result is a null text and the row is written with a null VALOR,
        // instead of a path that leads nowhere.
        return servidor.isEmpty() ? QString() : servidor + resto;
    };
    const QString site = ajuste("site_fabricante");
    const QString sigtap = endereco(ajuste("servidor_sigtap", "http://sigtap.datasus.gov.br"),
                                    QString::fromLatin1(kCaminhoSigtap));
    // The area number is a setting of its own and is placed between the fixed parts of the query.
    // If the server is empty, endereco drops the whole text, query included.
    const QString sia = endereco(ajuste("servidor_sia", "http://sia.datasus.gov.br"),
                                 QString::fromLatin1(kCaminhoSia) + QStringLiteral("?area=") + ajuste("area_sia")
                                     + QStringLiteral("&VInclude=") + QString::fromLatin1(kIncludeSia));

    // Names are taken from kCamposValor by position, while description, group and value stand
    // here. Reordering that array without these calls would store values under the wrong names; a
    // new entry there also needs its own call here.
    GravaConfigAux(gGeral, -1, u8(kCamposValor[0]), QStringLiteral("String de Conexão ODBC"), QString(),
                   QStringLiteral("Provider=MSDASQL.1;Persist Security Info=False;Data Source=dBASE Files;"
                                  "Initial Catalog="));
    // The name in the description comes from the settings, the address from site_fabricante; when
    // that one is empty, VALOR is stored as null.
    GravaConfigAux(gGeral, -1, u8(kCamposValor[1]), QStringLiteral("Site da ") + ajuste("nome_fabricante", "Travenor"),
                   QString(), site.isEmpty() ? QString() : site);
    GravaConfigAux(gAmbulatorio, -1, u8(kCamposValor[2]), QStringLiteral("Site do SIGTAP. Procedimentos do BPA"),
                   QString(), sigtap);
    GravaConfigAux(gAmbulatorio, -1, u8(kCamposValor[3]), QStringLiteral("Site do SIA. DBF Procedimentos do BPA"),
                   QString(), sia);
    // Here the doubled backslashes are C++ escapes: the stored path has single ones and ends with
    // a backslash.
    GravaConfigAux(gGeral, -1, u8(kCamposValor[4]), QStringLiteral("Caminho do Firebird (Backup/Restore)"), QString(),
                   QStringLiteral("C:\\Program Files\\Firebird\\Firebird_2_5\\"));
}

// Gives every user all the switches, one after the other. Each switch costs one query for the
// users who lack it and one insert per user found, so a database that is complete is just read.
// Agenda_Comparec, for instance, takes over Opcao6, while Alerta_Preventivo has no column and
// starts as "N".
void SemeiaConfigUsuarios()
{
    for (const TSementeUsuario& s : kUsuarios)
        GravaConfigUsuario(u8(s.campo), QStringLiteral("N"), u8(s.coluna), -1);
}
